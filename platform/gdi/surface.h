// A rectangle of 32-bit pixels (0x00RRGGBB), rows top to bottom: the screen
// and every memory bitmap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace device {

class Surface {
  public:
    // A surface of width x height black pixels; negative sizes count as 0.
    Surface(int width, int height);
    // A surface holding `pixels`, which are exactly width x height.
    Surface(int width, int height, std::vector<uint32_t> pixels);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Pixel access without bounds checks: callers clip first.
    uint32_t At(int x, int y) const { return pixels_[Index(x, y)]; }
    uint32_t& At(int x, int y) { return pixels_[Index(x, y)]; }
    uint32_t* Row(int y) { return pixels_.data() + Index(0, y); }
    const uint32_t* Row(int y) const { return pixels_.data() + Index(0, y); }

    const std::vector<uint32_t>& Pixels() const { return pixels_; }

  private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }

    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
};

// Conversions between the API's COLORREF (0x00BBGGRR) and surface pixels.
inline uint32_t PixelFromColor(uint32_t color) {
    return ((color & 0xff) << 16) | (color & 0xff00) | ((color >> 16) & 0xff);
}
inline uint32_t ColorFromPixel(uint32_t pixel) {
    return PixelFromColor(pixel);
}

}  // namespace device
