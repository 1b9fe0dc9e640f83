// The plain look the device's own windows share (message boxes, the
// standard controls, the input panel): filled and framed rectangles.
#pragma once

#include "windows.h"

namespace device {

void FillSolid(HDC hdc, RECT rect, COLORREF color);
// A one-pixel frame of `frame` around `rect` with `inside` filling it.
void FillFramed(HDC hdc, RECT rect, COLORREF frame, COLORREF inside);

}  // namespace device
