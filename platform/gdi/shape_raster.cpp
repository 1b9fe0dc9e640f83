/*
 * Turns a box with elliptical corners into one pixel span per row, then paints those spans. Each
 * row is inset by where the corner ellipse crosses it, and painting splits each span into pen
 * outline and brush interior by comparing it with the spans above and below. A row at either end
 * of the list is painted as all outline, which is why RoundedBoxRows also makes the neighbours of
 * the rows asked for.
 */
#include "gdi/shape_raster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace device {
namespace {

// How far in from the box's side row `y` of a corner starts, for a corner
// ellipse of half-axes a, b (between pixel centres) whose centre row is
// `distance` rows away.
int CornerInset(double a, double b, double distance) {
    // A flat corner or a row level with or past the corner ellipse's centre is not inset.
    if (a <= 0 || b <= 0 || distance <= 0)
        return 0;
    const double t = std::min(distance / b, 1.0);
    const double inset = a - a * std::sqrt(1.0 - t * t);
    // With a = b = 2, a distance of 1 gives t = 0.5 and an inset of 0.268, so 1; a distance of 2
    // gives 2. The epsilon keeps values a hair above a whole number from rounding up.
    return static_cast<int>(std::ceil(inset - 1e-9));
}

}  // namespace

ShapeRows RoundedBoxRows(RECT box, int cornerWidth, int cornerHeight, int firstRow, int endRow) {
    if (box.left > box.right)
        std::swap(box.left, box.right);
    if (box.top > box.bottom)
        std::swap(box.top, box.bottom);
    ShapeRows rows;
    const long width = static_cast<long>(box.right) - box.left;
    const long height = static_cast<long>(box.bottom) - box.top;
    if (width <= 0 || height <= 0)
        return rows;
    // The corner size is clamped to the box; a 5-pixel corner gives a half-axis of 2, the distance
    // between its outermost pixel centres.
    const double a = (std::clamp<long>(cornerWidth, 1, width) - 1) / 2.0;
    const double b = (std::clamp<long>(cornerHeight, 1, height) - 1) / 2.0;
    const long first = std::max(0L, static_cast<long>(firstRow) - 1 - box.top);
    // The end row is exclusive, so endRow + 1 keeps endRow itself.
    const long end = std::min(height, static_cast<long>(endRow) + 1 - box.top);
    rows.top = static_cast<int>(box.top + first);
    for (long i = first; i < end; ++i) {
        const double aboveBottomCorner = i - (height - 1 - b);
        // For a 5x5 ellipse (a = b = 2) the distances for rows 0 to 4 are 2, 1, 0, 1, 2, giving
        // spans [2,3), [1,4), [0,5), [1,4) and [2,3).
        const double distance = std::max(b - i, aboveBottomCorner);
        const int inset = CornerInset(a, b, distance);
        rows.spans.emplace_back(box.left + inset, box.right - inset);
    }
    return rows;
}

void PaintShape(Canvas& canvas, const ShapeRows& shape, const Pen& pen, const Brush& brush) {
    const uint32_t penPixel = PixelFromColor(pen.color);
    const uint32_t brushPixel = PixelFromColor(brush.color);
    const auto& spans = shape.spans;
    for (size_t i = 0; i < spans.size(); ++i) {
        const int y = shape.top + static_cast<int>(i);
        const auto [first, last] = spans[i];
        if (first >= last)
            continue;
        if (!pen.Draws()) {
            if (!brush.hollow)
                canvas.FillSpan(y, first, last, brushPixel);
            continue;
        }
        // Interior: inside, not at the row's ends, and inside the rows above
        // and below.
        int innerFirst = first + 1;
        int innerLast = last - 1;
        // For row [1,4) of that circle, [2,3) is first cut by row [2,3) above and then by row
        // [0,5) below, leaving outline at x = 1 and x = 3 and brush at x = 2.
        for (const size_t j : {i - 1, i + 1}) {
            if (j >= spans.size()) {  // also row 0's row above, which wraps
                innerLast = innerFirst;
                break;
            }
            innerFirst = std::max(innerFirst, spans[j].first);
            innerLast = std::min(innerLast, spans[j].second);
        }
        // A row with no interior, such as a span narrower than its neighbours allow, is all pen.
        if (innerFirst >= innerLast) {
            canvas.FillSpan(y, first, last, penPixel);
            continue;
        }
        canvas.FillSpan(y, first, innerFirst, penPixel);
        canvas.FillSpan(y, innerLast, last, penPixel);
        if (!brush.hollow)
            canvas.FillSpan(y, innerFirst, innerLast, brushPixel);
    }
}

}  // namespace device
