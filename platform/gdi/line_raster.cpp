/*
 * Draws pen lines by tracing their pixels: a thin pen plots each one, and a wider pen fills a
 * pen-wide square around each.
 */
#include "gdi/line_raster.h"

namespace device {

void DrawLine(Canvas& canvas, const Pen& pen, POINT from, POINT to) {
    if (!pen.Draws())
        return;
    const uint32_t pixel = PixelFromColor(pen.color);
    if (pen.width <= 1) {
        TraceLine(from.x, from.y, to.x, to.y, [&](int x, int y) { canvas.Plot(x, y, pixel); });
        return;
    }
    // Width 4 gives half 2, so the square spans offsets -2 to +1: an even width sits one pixel up
    // and left of the traced pixel.
    const int half = pen.width / 2;
    TraceLine(from.x, from.y, to.x, to.y, [&](int x, int y) {
        for (int row = y - half; row < y - half + pen.width; ++row)
            canvas.FillSpan(row, x - half, x - half + pen.width, pixel);
    });
}

}  // namespace device
