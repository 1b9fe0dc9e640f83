// Pixels, lines and filled shapes.
#include <climits>
#include <utility>

#include "gdi/gdi_call.h"
#include "gdi/line_raster.h"
#include "gdi/shape_raster.h"
#include "wingdi.h"

using device::Brush;
using device::Canvas;
using device::DcCall;
using device::DeviceContext;
using device::Gdi;
using device::GdiCall;
using device::PixelFromColor;

namespace {

// Shapes drawn without a pen fill one pixel less to the right and bottom:
// the pen's column and row that would have been there.
BOOL DrawShape(HDC hdc, RECT box, int cornerWidth, int cornerHeight) {
    return DcCall(hdc, FALSE, [&](Gdi&, DeviceContext& dc) {
        // Normalises the corners so either order gives the same shape, e.g. (50, 40, 10, 20)
        // becomes (10, 20, 50, 40).
        if (box.left > box.right)
            std::swap(box.left, box.right);
        if (box.top > box.bottom)
            std::swap(box.top, box.bottom);
        // Trims only a box at least one pixel wide or high, so it never inverts: (10, 20, 50, 40)
        // without a pen fills to (10, 20, 49, 39).
        if (!dc.PenSelection()->Draws()) {
            if (box.right > box.left)
                --box.right;
            if (box.bottom > box.top)
                --box.bottom;
        }
        Canvas canvas = dc.Paint();
        // RoundedBoxRows is given the visible top and bottom, so only rows the canvas can show are
        // asked for.
        const RECT visible = canvas.VisibleBounds();
        device::PaintShape(
            canvas,
            device::RoundedBoxRows(box, cornerWidth, cornerHeight, visible.top, visible.bottom),
            *dc.PenSelection(), *dc.BrushSelection());
        return TRUE;
    });
}

}  // namespace

extern "C" {

// Returns CLR_INVALID for a point outside the visible area; otherwise it returns the requested
// colour with its top byte cleared.
COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
    return DcCall(hdc, static_cast<COLORREF>(CLR_INVALID), [&](Gdi&, DeviceContext& dc) {
        Canvas canvas = dc.Paint();
        if (!canvas.Visible(x, y))
            return static_cast<COLORREF>(CLR_INVALID);
        canvas.Plot(x, y, PixelFromColor(color));
        return color & 0xFFFFFF;
    });
}

// Reads the target surface directly rather than through the canvas. The logical point is shifted
// by the DC origin in long and tested against the whole surface, e.g. x = 5 with origin.x = 100
// reads column 105 even if that column is not visible.
COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
    return DcCall(hdc, static_cast<COLORREF>(CLR_INVALID), [&](Gdi&, DeviceContext& dc) {
        const POINT origin = dc.Origin();
        const long dx = static_cast<long>(x) + origin.x;
        const long dy = static_cast<long>(y) + origin.y;
        const device::Surface& target = dc.Target();
        if (dx < 0 || dy < 0 || dx >= target.Width() || dy >= target.Height())
            return static_cast<COLORREF>(CLR_INVALID);
        return device::ColorFromPixel(target.At(static_cast<int>(dx), static_cast<int>(dy)));
    });
}

// Only moves the current position that LineTo starts from; the old position is written out first
// when asked.
BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
    return DcCall(hdc, FALSE, [&](Gdi&, DeviceContext& dc) {
        if (previous != nullptr)
            *previous = dc.position;
        dc.position = POINT{x, y};
        return TRUE;
    });
}

// The end point becomes the new position, so successive LineTo calls join up.
BOOL WINAPI LineTo(HDC hdc, int x, int y) {
    return DcCall(hdc, FALSE, [&](Gdi&, DeviceContext& dc) {
        Canvas canvas = dc.Paint();
        device::DrawLine(canvas, *dc.PenSelection(), dc.position, POINT{x, y});
        dc.position = POINT{x, y};
        return TRUE;
    });
}

// Draws count - 1 segments between consecutive points with the selected pen. Unlike LineTo, it
// leaves the current position alone.
BOOL WINAPI Polyline(HDC hdc, const POINT* points, int count) {
    if (points == nullptr || count < 2)
        return FALSE;
    return DcCall(hdc, FALSE, [&](Gdi&, DeviceContext& dc) {
        Canvas canvas = dc.Paint();
        for (int i = 1; i < count; ++i)
            device::DrawLine(canvas, *dc.PenSelection(), points[i - 1], points[i]);
        return TRUE;
    });
}

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    return DrawShape(hdc, RECT{left, top, right, bottom}, 0, 0);
}

BOOL WINAPI RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipseWidth,
                      int ellipseHeight) {
    return DrawShape(hdc, RECT{left, top, right, bottom}, ellipseWidth, ellipseHeight);
}

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    // Corner sizes are limited to the box, so the largest size asks for
    // corners as large as the box.
    return DrawShape(hdc, RECT{left, top, right, bottom}, INT_MAX, INT_MAX);
}

// Uses the given brush, not the DC's selected one. A hollow brush draws nothing but still returns
// 1, and the rect goes to the canvas as given.
int WINAPI FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    if (rect == nullptr)
        return 0;
    return DcCall(hdc, 0, [&](Gdi& gdi, DeviceContext& dc) {
        const auto fill = gdi.Objects().Find<Brush>(brush);
        if (fill == nullptr)
            return 0;
        if (!fill->hollow) {
            Canvas canvas = dc.Paint();
            canvas.FillRect(*rect, PixelFromColor(fill->color));
        }
        return 1;
    });
}

}  // extern "C"
