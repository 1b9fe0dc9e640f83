// Install descriptions (_setup.xml), as the device's package installer reads
// them.
#include <cstdint>
#include <string_view>

#include "shell/install/setup_description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    device::ParseSetupDescription(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
