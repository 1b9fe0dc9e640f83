/*
 * Draws one-pixel box outlines whose four corner pixels are left out, and filled boxes that end in
 * the same clipped outline.
 */
#include "toolkit/ClippedBox.h"

#include "toolkit/Outlines.h"

void DrawClippedBox(HDC dc, int l, int t, int r, int b, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ previous = SelectObject(dc, pen);
    // Each edge stops one pixel short of the corners, and the right and bottom edges sit at r - 1
    // and b - 1.
    DrawSegment(dc, l + 1, t, r - 1, t);
    DrawSegment(dc, l + 1, b - 1, r - 1, b - 1);
    DrawSegment(dc, l, t + 1, l, b - 1);
    DrawSegment(dc, r - 1, t + 1, r - 1, b - 1);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void FillClippedBox(HDC dc, int l, int t, int r, int b, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ previous = SelectObject(dc, brush);
    RoundRect(dc, l, t, r, b, 2, 2);
    SelectObject(dc, previous);
    DeleteObject(brush);
    // The outline is redrawn in the fill colour over the border that RoundRect drew with the dc's
    // current pen.
    DrawClippedBox(dc, l, t, r, b, colour);
}
