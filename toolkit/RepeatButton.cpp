#include "toolkit/RepeatButton.h"

void RepeatButton::PaintReleased() {
    HDC dc = GetDC(Window());
    if (dc == nullptr) {
        return;
    }
    DrawIcon(dc, releasedIcon_);
    ReleaseDC(Window(), dc);
    pressed_ = FALSE;
    if (firstPaintPending_) {
        firstPaintPending_ = FALSE;
        return;
    }
    // Only the first released look after a press tells the parent to stop, so
    // a pen wandering outside or lifted outside posts 5029 once.
    if (!armed_) {
        PostMessageW(Parent(), kStopRepeatMessage, 0, 0);
        armed_ = TRUE;
    }
}

void RepeatButton::PaintPressed() {
    HDC dc = GetDC(Window());
    if (dc == nullptr) {
        return;
    }
    DrawIcon(dc, pressedIcon_);
    ReleaseDC(Window(), dc);
    pressed_ = TRUE;
    if (armed_) {
        PostMessageW(Parent(), command_, 0, 0);
        armed_ = FALSE;
    }
}

void RepeatButton::Activate() {
    PaintReleased();
}
