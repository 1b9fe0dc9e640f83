// PNG pictures of resource scripts, through the resource compiler's decoder.
#include <cstdint>
#include <span>

#include "resources/devrc/png_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    devrc::DecodePng(std::span<const uint8_t>(data, size));
    return 0;
}
