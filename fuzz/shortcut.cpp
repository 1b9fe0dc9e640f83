// Shortcut (.lnk) files, as the shell reads them when one is opened.
#include <cstdint>
#include <string_view>

#include "shell/shortcut.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    device::Shortcut::ReadTarget(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
