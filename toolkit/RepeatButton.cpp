#include "RepeatButton.h"

RepeatButton::RepeatButton(LPCWSTR controlName, DWORD windowStyle, int left, int top, int cx,
                           int cy, HWND parentWindow, HINSTANCE module, UINT commandId)
    : IconButton(controlName, windowStyle, left, top, cx, cy, parentWindow, module, commandId),
      firstPaintPending(TRUE),
      armed(TRUE) {}

RepeatButton::~RepeatButton() = default;

void RepeatButton::PaintReleased() {
    HDC dc = GetDC(window);
    if (dc == nullptr) {
        return;
    }
    DrawIcon(dc, releasedIcon);
    ReleaseDC(window, dc);
    pressed = FALSE;
    if (firstPaintPending) {
        firstPaintPending = FALSE;
        return;
    }
    // Only the first released look after a press tells the parent to stop, so
    // a pen wandering outside or lifted outside posts 5029 once.
    if (!armed) {
        PostMessageW(parent, kStopRepeatMessage, 0, 0);
        armed = TRUE;
    }
}

void RepeatButton::PaintPressed() {
    HDC dc = GetDC(window);
    if (dc == nullptr) {
        return;
    }
    DrawIcon(dc, pressedIcon);
    ReleaseDC(window, dc);
    pressed = TRUE;
    if (armed) {
        PostMessageW(parent, command, 0, 0);
        armed = FALSE;
    }
}

void RepeatButton::Activate() {
    PaintReleased();
}
