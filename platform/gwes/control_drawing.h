// The plain look the device's own windows share (message boxes, the
// standard controls, the input panel): its colours, filled and framed
// rectangles, and the painting of one window.
#pragma once

#include "gwes/window_system.h"
#include "windows.h"

namespace device {

namespace plain {
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kGreyInk = RGB(128, 128, 128);
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kFace = RGB(224, 224, 224);
}  // namespace plain

void FillSolid(HDC hdc, RECT rect, COLORREF color);
// A one-pixel frame of `frame` around `rect` with `inside` filling it.
void FillFramed(HDC hdc, RECT rect, COLORREF frame, COLORREF inside);

// WM_PAINT of a window of the device's own: BeginPaint when made, EndPaint
// when it goes. When no DC can be had (no drawing side), the window is
// validated instead, so that it stops asking, and dc() is null.
class PaintScope {
  public:
    PaintScope(WindowSystem& system, HWND hwnd);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC dc() const { return dc_; }

  private:
    HWND hwnd_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

}  // namespace device
