// A library of the device's own whose only content is its resources
// (resource_module.rc); the resource tests load it into a process.
#include "windef.h"

DEVICE_EXPORT int ResourceModuleVersion() {
    return 1;
}
