// Windows bitmap files (BMP): info headers of 40 bytes and more; 1, 4 and 8
// bits per pixel with a palette, 16 bits (5-5-5, or bit fields such as
// 5-6-5), 24 bits, 32 bits (plain or bit fields); rows bottom-up (positive
// height) or top-down (negative height). The device's loader and the
// resource compiler both read pictures through this, so that a program can
// carry as a resource any picture the device shows from a file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace device {

// Pictures larger than this on either side are refused.
inline constexpr int kMaxBmpSide = 8192;

struct BmpPicture {
    int width = 0;
    int height = 0;
    // 0x00RRGGBB (a bitmap has no alpha), width * height, rows top to bottom.
    std::vector<uint32_t> pixels;
};

struct DecodedBmp {
    std::optional<BmpPicture> picture;
    // Why there is no picture, without the file's name: "not a BMP file",
    // "BMP file is truncated" ...
    std::string_view error;
};

// Palette indexes past the palette read as black.
DecodedBmp DecodeBmp(std::span<const unsigned char> file);

}  // namespace device
