/*
 * Implements the icon button. Setters store the icons, background, label and fill before Create.
 * The paint routines draw the released or pressed look through a window DC and record which one is
 * shown in pressed_. The pointer messages keep that flag in step while the capture lasts. A
 * release while pressed_ is set posts command_ to the parent; a release after a move that left the
 * button posts nothing.
 */
#include "toolkit/IconButton.h"

#include "toolkit/CopyBitmap.h"
#include "toolkit/DrawLabel.h"
#include "toolkit/Palette.h"
#include "toolkit/ResourceIcon.h"
#include "toolkit/ToolkitOptions.h"

namespace {

// Set while the captured pointer is outside the button that holds the
// capture; shared by all buttons because only one holds the capture.
BOOL g_pointerLeft = FALSE;

}  // namespace

IconButton::IconButton(LPCWSTR name, DWORD style, int x, int y, int width, int height, HWND parent,
                       HINSTANCE instance, UINT command)
    : PaintedControl({name, style, x, y, width, height, parent, instance}), command_(command) {}

void IconButton::SetIcons(int left, int top, int right, int bottom, WORD released, WORD pressed,
                          WORD disabled) {
    iconArea_ = {left, top, right, bottom};
    releasedIcon_ = released;
    pressedIcon_ = pressed;
    disabledIcon_ = disabled;
}

void IconButton::SetBackground(HBITMAP bitmap, int dx, int dy) {
    background_ = bitmap;
    backgroundX_ = dx;
    backgroundY_ = dy;
}

void IconButton::SetFill(BOOL fill) {
    fill_ = fill;
}

// At most kLabelCapacity - 1 characters are copied and longer text is cut there. The label counts
// as present even when the text is empty.
void IconButton::CopyLabel(LPCWSTR text) {
    label_[0] = 0;
    wcsncpy(label_, text, kLabelCapacity - 1);
    labelled_ = TRUE;
}

void IconButton::SetLabel(int x, int y, LPCWSTR text, COLORREF releasedColour,
                          COLORREF pressedColour, COLORREF disabledColour, BOOL heading) {
    labelX_ = x;
    labelY_ = y;
    releasedColour_ = releasedColour;
    pressedColour_ = pressedColour;
    disabledColour_ = disabledColour;
    heading_ = heading;
    CopyLabel(text);
}

// Only the text changes; position, colours and font stay as SetLabel left them, and nothing
// repaints until the next paint.
void IconButton::SetText(LPCWSTR text) {
    CopyLabel(text);
}

// Enable and Disable repaint right away in the released look, which also ends any pressed look.
void IconButton::Enable() {
    enabled_ = TRUE;
    PaintReleased();
}

void IconButton::Disable() {
    enabled_ = FALSE;
    PaintReleased();
}

HWND IconButton::Create(BOOL visible) {
    return CreateControl(&WindowProc<IconButton>, visible);
}

void IconButton::DrawIcon(HDC dc, WORD id) const {
    DrawResourceIcon(dc, Instance(), id, iconArea_.left, iconArea_.top,
                     iconArea_.right - iconArea_.left, iconArea_.bottom - iconArea_.top);
}

void IconButton::PaintReleased() {
    HDC dc = GetDC(Window());
    if (dc == nullptr) {
        return;
    }
    // The background is copied from the bitmap at the button's own position plus the offset, so it
    // lines up with the same bitmap painted under the parent.
    if (background_ != nullptr) {
        CopyBitmap(dc, 0, 0, Width(), Height(), background_, X() + backgroundX_,
                   Y() + backgroundY_);
    } else if (fill_ && kFlatFaceWithoutBackground) {
        HBRUSH brush = CreateSolidBrush(kPanelColour);
        const RECT face = {0, 0, Width(), Height()};
        FillRect(dc, &face, brush);
        DeleteObject(brush);
    }
    if (enabled_) {
        DrawIcon(dc, releasedIcon_);
        if (labelled_) {
            DrawLabel(dc, label_, heading_, labelX_, labelY_, releasedColour_);
        }
    } else {
        // A disabled icon id of 0 means none. The released icon is then drawn only when
        // kDisabledShowsReleasedIcon is set; otherwise only the background or fill shows.
        if (disabledIcon_ != 0) {
            DrawIcon(dc, disabledIcon_);
        } else if (kDisabledShowsReleasedIcon) {
            DrawIcon(dc, releasedIcon_);
        }
        if (labelled_) {
            DrawLabel(dc, label_, heading_, labelX_, labelY_, disabledColour_);
        }
    }
    ReleaseDC(Window(), dc);
    pressed_ = FALSE;
}

void IconButton::PaintPressed() {
    HDC dc = GetDC(Window());
    if (dc == nullptr) {
        return;
    }
    // The pressed look is drawn over what is already shown, without laying the background down
    // first.
    DrawIcon(dc, pressedIcon_);
    if (labelled_) {
        DrawLabel(dc, label_, heading_, labelX_, labelY_, pressedColour_);
    }
    ReleaseDC(Window(), dc);
    pressed_ = TRUE;
}

void IconButton::Activate() {
    PostMessageW(Parent(), command_, 0, 0);
}

LRESULT IconButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(Window(), &ps);
            // A paint redraws whichever look pressed_ records, so a repaint during a press keeps
            // the pressed icon.
            if (pressed_) {
                PaintPressed();
            } else {
                PaintReleased();
            }
            EndPaint(Window(), &ps);
            return 0;
        }
        case WM_LBUTTONDOWN:
            if (enabled_) {
                PaintPressed();
                SetCapture(Window());
            } else if (kPostDisabledTaps) {
                // A tap on a disabled button reaches the parent as the parent's own WM_LBUTTONDOWN
                // with lParam 0, which reads as position (0, 0).
                PostMessageW(Parent(), WM_LBUTTONDOWN, 0, 0);
            }
            return 0;
        case WM_MOUSEMOVE:
            if (enabled_ && (pressed_ || g_pointerLeft)) {
                // The coordinates are unsigned halves, so a pointer left of or above the button
                // reads as a large value near 65535 and also counts as outside.
                if (PointerX(lParam) > Width() || PointerY(lParam) > Height()) {
                    PaintReleased();
                    g_pointerLeft = TRUE;
                } else {
                    PaintPressed();
                    g_pointerLeft = FALSE;
                }
            }
            return 0;
        case WM_LBUTTONUP:
            if (enabled_) {
                g_pointerLeft = FALSE;
                ReleaseCapture();
                // pressed_ is still set when the pointer stayed over the button, or was lifted
                // without a move that took it out; only then is the command posted.
                if (pressed_) {
                    Activate();
                } else {
                    PaintReleased();
                }
            }
            return 0;
        default:
            return DefaultMessage(message, wParam, lParam, FALSE);
    }
}
