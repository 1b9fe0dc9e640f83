/*
 * Fills rectangles with a brush made and deleted on each call. PaintScope pairs BeginPaint with
 * EndPaint for one window, and validates the window instead when BeginPaint gives no DC.
 */
#include "gwes/control_drawing.h"

namespace device {

void FillSolid(HDC hdc, RECT rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

void FillFramed(HDC hdc, RECT rect, COLORREF frame, COLORREF inside) {
    FillSolid(hdc, rect, frame);
    // The inside is inset 1 pixel, so a 13-pixel box keeps an 11-pixel inside.
    FillSolid(hdc, RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, inside);
}

PaintScope::PaintScope(WindowSystem& system, HWND hwnd)
    : hwnd_(hwnd), dc_(BeginPaint(hwnd, &paint_)) {
    if (dc_ == nullptr) {
        system.ValidateRect(hwnd, nullptr);
    }
}

PaintScope::~PaintScope() {
    if (dc_ != nullptr) {
        EndPaint(hwnd_, &paint_);
    }
}

}  // namespace device
