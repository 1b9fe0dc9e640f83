// Pictures compiled into a module: the icons and bitmaps of its resource script.
#pragma once

#include <cstdint>
#include <span>

#include "windef.h"

namespace device {

// One picture of an icon or bitmap resource: straight (not premultiplied) alpha,
// pixels 0xAARRGGBB, rows top to bottom, width * height entries.
struct ResourceImage {
    uint32_t width;
    uint32_t height;
    const uint32_t* pixels;
};

// All sizes of icon `id` in `module` (empty if none), smallest first; the images
// live as long as the module.
std::span<const ResourceImage> FindIconImages(HINSTANCE module, int id);

// Bitmap `id` of `module`, or nullptr. The image lives as long as the module.
const ResourceImage* FindBitmapImage(HINSTANCE module, int id);

}  // namespace device
