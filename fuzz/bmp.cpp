// Bitmap files: the device's decoder (skins, photos, SHLoadDIBitmap) and the
// resource compiler's (bitmaps and icons of resource scripts).
#include <cstdint>
#include <span>

#include "gdi/bmp_decoder.h"
#include "resources/devrc/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const unsigned char> file(data, size);
    device::DecodeBmp(file);
    devrc::DecodeBmp(file);
    return 0;
}
