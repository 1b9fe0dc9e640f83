// Cabinet archives, as the device's package installer reads them.
#include <cstdint>
#include <string_view>

#include "shell/install/cabinet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const device::Cabinet cabinet =
        device::ReadCabinet(std::string_view(reinterpret_cast<const char*>(data), size));
    cabinet.Find("_setup.xml");
    return 0;
}
