// A library of the device's own without resources.
#include "windef.h"

DEVICE_EXPORT int BareModuleVersion() {
    return 1;
}
