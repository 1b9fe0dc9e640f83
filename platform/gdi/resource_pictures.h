// Icons and bitmaps made from the pictures compiled into a module.
#pragma once

#include <memory>
#include <span>

#include "gdi/bitmap.h"
#include "gdi/icon.h"
#include "resources/resource_image.h"

namespace device {

// An icon holding a copy of every size in `images` (nullptr when there are
// none or one is empty); drawn at width x height when no size is given, or at
// the first image's own size when those are 0.
std::shared_ptr<Icon> IconFromImages(std::span<const ResourceImage> images, int width, int height);

// A bitmap of the image's colours (its alpha dropped); nullptr for none or an
// empty image.
std::shared_ptr<Bitmap> BitmapFromImage(const ResourceImage* image);

}  // namespace device
