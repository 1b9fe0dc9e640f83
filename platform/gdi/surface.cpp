/*
 * Builds surfaces: sized ones zero-filled after clamping negative sizes, or ones that adopt a
 * given pixel vector.
 */
#include "gdi/surface.h"

#include <algorithm>
#include <utility>

namespace device {

// pixels_ is declared after width_ and height_, so it is sized from the clamped values.
Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

Surface::Surface(int width, int height, std::vector<uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

}  // namespace device
