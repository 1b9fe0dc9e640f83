// Bitmap files: the one decoder of the device (skins, photos,
// SHLoadDIBitmap) and of the resource compiler (bitmaps of resource scripts).
#include <cstdint>
#include <span>

#include "base/bmp_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    device::DecodeBmp(std::span<const unsigned char>(data, size));
    return 0;
}
