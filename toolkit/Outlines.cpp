/*
 * Both outlines share the straight sides drawn by DrawSides and differ only in pen colour and
 * corner shape. The halo's corners are 3-pixel strokes with an extra diagonal pixel, while the
 * black outline's corners are 2-pixel strokes. Each function creates its own pen, restores the
 * previous one and deletes the pen afterwards.
 */
#include "toolkit/Outlines.h"

#include "toolkit/Palette.h"

namespace {

// The sides stop 4 pixels short of each corner, which leaves the corners to the callers. Right and
// bottom are exclusive, hence r - 1 and b - 1. For l = 0 and r = 100 the top side runs from x = 4
// to the last pixel at 95.
void DrawSides(HDC dc, int l, int t, int r, int b) {
    DrawSegment(dc, l + 4, t, r - 4, t);
    DrawSegment(dc, l + 4, b - 1, r - 4, b - 1);
    DrawSegment(dc, l, t + 4, l, b - 4);
    DrawSegment(dc, r - 1, t + 4, r - 1, b - 4);
}

}  // namespace

void DrawSegment(HDC dc, int x1, int y1, int x2, int y2) {
    const POINT points[2] = {{x1, y1}, {x2, y2}};
    // Polyline leaves out the last point, so every segment ends one pixel short of (x2, y2).
    Polyline(dc, points, 2);
}

void DrawHaloOutline(HDC dc, int l, int t, int r, int b) {
    HPEN pen = CreatePen(PS_SOLID, 1, kWhite);
    HGDIOBJ previous = SelectObject(dc, pen);
    DrawSides(dc, l, t, r, b);
    // Each corner gets a 3-pixel vertical and a 3-pixel horizontal stroke plus one diagonal pixel,
    // bridging the gap the sides left.
    DrawSegment(dc, l + 1, t + 2, l + 1, t + 5);
    SetPixel(dc, l + 2, t + 2, kWhite);
    DrawSegment(dc, l + 2, t + 1, l + 5, t + 1);
    DrawSegment(dc, r - 2, t + 2, r - 2, t + 5);
    SetPixel(dc, r - 3, t + 2, kWhite);
    DrawSegment(dc, r - 5, t + 1, r - 2, t + 1);
    DrawSegment(dc, l + 1, b - 3, l + 1, b - 6);
    SetPixel(dc, l + 2, b - 3, kWhite);
    DrawSegment(dc, l + 5, b - 2, l + 1, b - 2);
    DrawSegment(dc, r - 2, b - 3, r - 2, b - 6);
    SetPixel(dc, r - 3, b - 3, kWhite);
    DrawSegment(dc, r - 5, b - 2, r - 2, b - 2);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void DrawRoundOutline(HDC dc, int l, int t, int r, int b) {
    HPEN pen = CreatePen(PS_SOLID, 1, kBlack);
    HGDIOBJ previous = SelectObject(dc, pen);
    DrawSides(dc, l, t, r, b);
    // Here the corners are 2-pixel strokes with no diagonal pixel, a tighter curve than the halo.
    DrawSegment(dc, l + 1, t + 2, l + 1, t + 4);
    DrawSegment(dc, l + 2, t + 1, l + 4, t + 1);
    DrawSegment(dc, r - 2, t + 2, r - 2, t + 4);
    DrawSegment(dc, r - 4, t + 1, r - 2, t + 1);
    DrawSegment(dc, l + 1, b - 3, l + 1, b - 5);
    DrawSegment(dc, l + 4, b - 2, l + 1, b - 2);
    DrawSegment(dc, r - 2, b - 3, r - 2, b - 5);
    DrawSegment(dc, r - 4, b - 2, r - 2, b - 2);
    SelectObject(dc, previous);
    DeleteObject(pen);
}
