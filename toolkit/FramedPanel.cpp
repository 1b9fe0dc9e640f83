/*
 * Draws a white panel, then a title band in the panel colour at fixed coordinates with a black
 * outline. It then draws panel-coloured lines along the band's top, bottom and sides and finishes
 * with a dotted line.
 */
#include "toolkit/FramedPanel.h"

#include "toolkit/DrawPanel.h"
#include "toolkit/Outlines.h"
#include "toolkit/Palette.h"

void DrawFramedPanel(HDC dc, const RECT& client) {
    const int l = client.left;
    const int t = client.top;
    const int r = client.right;
    const int b = client.bottom;
    DrawPanel(dc, l, t, r, b, kWhite, nullptr);
    HBRUSH band = CreateSolidBrush(kPanelColour);
    HGDIOBJ previousBrush = SelectObject(dc, band);
    HGDIOBJ previousPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, 3, 3, 237, 26);
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
    DeleteObject(band);
    HPEN pen = CreatePen(PS_SOLID, 1, kPanelColour);
    previousPen = SelectObject(dc, pen);
    DrawSegment(dc, l + 5, t + 2, r - 5, t + 2);
    DrawSegment(dc, l + 4, t + 3, r - 4, t + 3);
    DrawSegment(dc, l + 2, t + 25, r - 2, t + 25);
    DrawSegment(dc, l + 3, t + 3, l + 3, t + 25);
    DrawSegment(dc, r - 4, t + 3, r - 4, t + 25);
    DrawSegment(dc, l + 2, t + 5, l + 2, t + 25);
    DrawSegment(dc, r - 3, t + 5, r - 3, t + 25);
    SelectObject(dc, previousPen);
    DeleteObject(pen);
    // Black pixels on every second column from 2 to 236 over the panel-coloured row t + 25 give
    // 118 dots alternating with the band colour.
    for (int i = 2; i <= 236; i += 2) {
        SetPixel(dc, l + i, t + 25, kBlack);
    }
}
