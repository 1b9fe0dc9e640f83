#include "gwes/control_drawing.h"

namespace device {

void FillSolid(HDC hdc, RECT rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

void FillFramed(HDC hdc, RECT rect, COLORREF frame, COLORREF inside) {
    FillSolid(hdc, rect, frame);
    FillSolid(hdc, RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, inside);
}

}  // namespace device
