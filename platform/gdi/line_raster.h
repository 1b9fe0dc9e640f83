// Lines as the platform draws them: every pixel from the start point up to,
// but not including, the end point.
#pragma once

#include <cstdlib>

#include "gdi/canvas.h"
#include "gdi/pen.h"

namespace device {

// Calls plot(x, y) for each pixel of the line from (x0, y0) to (x1, y1),
// the end point excluded (Bresenham; a zero-length line plots nothing).
template <typename Plot>
void TraceLine(int x0, int y0, int x1, int y1, Plot&& plot) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (x0 != x1 || y0 != y1) {
        plot(x0, y0);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// Draws the line with `pen`; a pen wider than 1 pixel stamps a square of its
// width centred on each pixel.
void DrawLine(Canvas& canvas, const Pen& pen, POINT from, POINT to);

}  // namespace device
