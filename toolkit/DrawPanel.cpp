/*
 * With a bitmap, the bitmap's area from (2, 2) fills the panel inside two outlines. Without one,
 * the halo is drawn and a rounded rectangle with 10-pixel corner ellipses is filled with `fill`
 * through the selected brush.
 */
#include "toolkit/DrawPanel.h"

#include "toolkit/CopyBitmap.h"
#include "toolkit/Outlines.h"

void DrawPanel(HDC dc, int l, int t, int r, int b, COLORREF fill, HBITMAP bitmap) {
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ previousBrush = SelectObject(dc, brush);
    if (bitmap != nullptr) {
        CopyBitmap(dc, l + 2, t + 2, r - 4, b - 4, bitmap, 2, 2);
        DrawRoundOutline(dc, l + 1, t + 1, r - 1, b - 1);
        DrawHaloOutline(dc, l, t, r, b);
        DeleteObject(bitmap);
    } else {
        DrawHaloOutline(dc, l, t, r, b);
        RoundRect(dc, l + 1, t + 1, r - 1, b - 1, 10, 10);
    }
    SelectObject(dc, previousBrush);
    DeleteObject(brush);
}
