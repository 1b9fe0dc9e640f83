// Dialog templates as the window system reads them from a module's resources,
// bounded by the resource's size.
#include <cstdint>

#include "resources/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    device::DialogTemplate::Read(data, size);
    return 0;
}
