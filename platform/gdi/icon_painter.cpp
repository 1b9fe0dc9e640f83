/*
 * Draws an icon scaled into a logical rectangle through a canvas. It picks a source image and maps
 * each destination pixel to a source pixel by nearest-centre sampling. That source pixel is then
 * composed with what is already on the target, according to the layer. Rows are limited to the
 * canvas's visible bounds and columns to its visible spans, so only clipped device pixels are
 * written.
 */
#include "gdi/icon_painter.h"

#include <algorithm>

namespace device {
namespace {

uint32_t BlendChannel(uint32_t source, uint32_t dest, uint32_t alpha, int shift) {
    const uint32_t s = (source >> shift) & 0xff;
    const uint32_t d = (dest >> shift) & 0xff;
    // The blend is rounded: s 255, d 0 and alpha 128 give (32640 + 127) / 255 = 128.
    return ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
}

uint32_t Compose(uint32_t argb, uint32_t dest, IconLayer layer) {
    const uint32_t alpha = argb >> 24;
    switch (layer) {
        case IconLayer::ImageOnly:
            // Writes the colour whatever its alpha.
            return argb & 0x00FFFFFF;
        case IconLayer::MaskOnly:
            // Alpha of 128 or more paints black; otherwise the destination is left unchanged.
            return alpha >= 128 ? 0 : dest;
        case IconLayer::Blended:
            break;
    }
    // Fully opaque and fully transparent pixels skip the blend arithmetic.
    if (alpha == 255)
        return argb & 0x00FFFFFF;
    if (alpha == 0)
        return dest;
    return BlendChannel(argb, dest, alpha, 16) | BlendChannel(argb, dest, alpha, 8) |
           BlendChannel(argb, dest, alpha, 0);
}

}  // namespace

const IconImage& BestIconImage(const Icon& icon, int width, int height) {
    const IconImage* best = nullptr;
    // The first pass keeps the smallest image, by area, that is at least as large as requested on
    // both sides.
    for (const IconImage& image : icon.images) {
        if (image.width < width || image.height < height)
            continue;
        if (best == nullptr || image.width * image.height < best->width * best->height)
            best = &image;
    }
    if (best != nullptr)
        return *best;
    // When no image is large enough, the largest by area is used; ties keep the earlier image.
    best = &icon.images.front();
    for (const IconImage& image : icon.images)
        if (image.width * image.height > best->width * best->height)
            best = &image;
    return *best;
}

void PaintIcon(Canvas& canvas, const Icon& icon, int x, int y, int width, int height,
               IconLayer layer) {
    if (width <= 0 || height <= 0 || icon.images.empty())
        return;
    const IconImage& image = BestIconImage(icon, width, height);
    Surface& target = canvas.Target();
    const POINT origin = canvas.Origin();
    const RECT visible = canvas.VisibleBounds();
    // Only icon rows within the visible bounds are drawn. For example, y = -5 with a visible top
    // of 0 starts at row 5.
    const int firstRow = static_cast<int>(std::max(0L, static_cast<long>(visible.top) - y));
    const int endRow =
        static_cast<int>(std::min<long>(height, static_cast<long>(visible.bottom) - y));
    for (int row = firstRow; row < endRow; ++row) {
        // Samples at pixel centres. A 32-row image drawn 16 rows tall maps row 3 to (7 * 32) / 32
        // = 7. Because row < height, sy stays below image.height.
        const long sy = ((2L * row + 1) * image.height) / (2L * height);
        const uint32_t* source = image.pixels.data() + sy * image.width;
        canvas.ForEachVisibleSpan(y + row, x, x + width, [&](int dy, int dx0, int dx1) {
            uint32_t* out = target.Row(dy);
            for (int dx = dx0; dx < dx1; ++dx) {
                // Turns the device column back into a column within the drawn icon.
                const long column = dx - origin.x - x;
                const long sx = ((2 * column + 1) * image.width) / (2L * width);
                out[dx] = Compose(source[sx], out[dx], layer);
            }
        });
    }
}

}  // namespace device
