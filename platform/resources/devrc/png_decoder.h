// Decodes PNG data with libpng.
#pragma once

#include <cstdint>
#include <span>

#include "image.h"
#include "result.h"

namespace devrc {

// The picture in `data`; the error message says what is wrong without naming the file.
Result<Image> DecodePng(std::span<const uint8_t> data);

}  // namespace devrc
