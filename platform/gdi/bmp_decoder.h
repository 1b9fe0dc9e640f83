// Windows bitmap files (BMP) into surfaces. Accepts the info headers of 40
// bytes and more, 1, 4 and 8 bits per pixel with a palette, 16 bits (5-5-5,
// or bit fields such as 5-6-5), 24 bits, 32 bits (plain or bit fields),
// rows bottom-up (positive height) or top-down (negative height).
#pragma once

#include <optional>
#include <span>

#include "gdi/surface.h"

namespace device {

// Pictures larger than this on either side are refused.
inline constexpr int kMaxBmpSide = 8192;

// Nothing when the file is not such a bitmap, or is truncated or
// inconsistent. Palette indexes past the palette read as black.
std::optional<Surface> DecodeBmp(std::span<const unsigned char> file);

}  // namespace device
