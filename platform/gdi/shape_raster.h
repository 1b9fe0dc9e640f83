// Closed shapes (rectangles, rounded rectangles, ellipses) as rows of pixels,
// and how a pen and a brush paint them.
//
// A shape fills its box [left, right) x [top, bottom). The corners of a
// rounded rectangle are quarters of an ellipse of the given size whose curve
// runs through the centres of the corner's outermost pixels; an ellipse is a
// rounded rectangle whose corner ellipse is the whole box.
#pragma once

#include <vector>

#include "gdi/brush.h"
#include "gdi/canvas.h"
#include "gdi/pen.h"

namespace device {

struct ShapeRows {
    int top = 0;
    // Per row from `top`: pixels [first, second) are inside.
    std::vector<std::pair<int, int>> spans;
};

// The box is normalised (left/right and top/bottom swapped when reversed);
// corner sizes are limited to the box. Only rows [firstRow - 1, endRow] are
// made: the rows that can be seen and their neighbours, which decide where
// the outline runs.
ShapeRows RoundedBoxRows(RECT box, int cornerWidth, int cornerHeight, int firstRow, int endRow);

// Paints the outline (pixels inside with a 4-neighbour outside) with `pen`
// and the rest with `brush`. Without a pen the whole shape is brush.
void PaintShape(Canvas& canvas, const ShapeRows& shape, const Pen& pen, const Brush& brush);

}  // namespace device
