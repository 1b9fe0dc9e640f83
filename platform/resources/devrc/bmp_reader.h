// Reads the Windows bitmap files a resource script names: uncompressed,
// 8 bits with a palette, 24 or 32 bits.
#pragma once

#include <cstdint>
#include <span>

#include "image.h"
#include "result.h"

namespace devrc {

// The picture in `data`, fully opaque (a 32-bit file's fourth byte is ignored,
// as the platform's bitmaps carry no alpha); the error message says what is
// wrong without naming the file.
Result<Image> DecodeBmp(std::span<const uint8_t> data);

}  // namespace devrc
