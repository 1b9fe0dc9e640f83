// Drawing an icon: the best of its sizes, stretched by nearest pixel to the
// requested size, blended by its alpha over what is already there.
#pragma once

#include "gdi/canvas.h"
#include "gdi/icon.h"

namespace device {

// The smallest image at least width x height, else the largest one.
const IconImage& BestIconImage(const Icon& icon, int width, int height);

enum class IconLayer { Blended, ImageOnly, MaskOnly };

// Draws `icon` into logical [x, x + width) x [y, y + height). ImageOnly
// ignores the alpha; MaskOnly blackens the pixels the icon covers.
void PaintIcon(Canvas& canvas, const Icon& icon, int x, int y, int width, int height,
               IconLayer layer);

}  // namespace device
