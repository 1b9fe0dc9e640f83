// "Button": push buttons, check boxes and radio buttons. A tap that starts
// and ends on the button clicks it: the automatic kinds change their check
// first, then the parent hears BN_CLICKED through WM_COMMAND.
#include <vector>

#include "base/letter_case.h"
#include "gwes/control_drawing.h"
#include "gwes/standard_controls.h"

namespace device {

namespace {

// The check or radio box is a 13-pixel square, and 4 pixels separate it from its label.
constexpr int kBoxSize = 13;
constexpr int kBoxGap = 4;

// Holds per-control state: the check value, whether the button looks pressed, and whether a tap is
// being tracked. The window handle comes with each call, and the one passed to the constructor is
// unused.
class ButtonControl {
  public:
    ButtonControl(WindowSystem& system, HWND) : system_(system) {}

    LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    DWORD Kind(HWND hwnd) const {
        // Returns the type bits of the style; a window with no style reads 0, which is
        // BS_PUSHBUTTON.
        return static_cast<DWORD>(system_.WindowLong(hwnd, GWL_STYLE).value_or(0)) & BS_TYPEMASK;
    }
    bool IsPush(HWND hwnd) const {
        const DWORD kind = Kind(hwnd);
        return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
    }
    bool IsRadio(HWND hwnd) const {
        const DWORD kind = Kind(hwnd);
        return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
    }
    bool Inside(HWND hwnd, LPARAM lParam) const {
        const RECT client = system_.ClientRect(hwnd).value_or(RECT{});
        // The coordinates are packed as signed 16-bit values: an x of 0xFFFB becomes -5 through
        // SHORT, left of the client rect, so the point is outside.
        return RectContains(client, static_cast<SHORT>(LOWORD(lParam)),
                            static_cast<SHORT>(HIWORD(lParam)));
    }
    void SetPressed(HWND hwnd, bool pressed) {
        // Repaints only on a change, so mouse moves that keep the same look cause no invalidation.
        if (pressed_ != pressed) {
            pressed_ = pressed;
            system_.InvalidateRect(hwnd, nullptr, true);
        }
    }
    void SetCheck(HWND hwnd, WPARAM check) {
        if (check_ != check) {
            check_ = check;
            system_.InvalidateRect(hwnd, nullptr, true);
        }
    }
    void Click(HWND hwnd);
    void Paint(HWND hwnd);
    void PaintMark(HDC hdc, HWND hwnd, RECT box, bool enabled);

    WindowSystem& system_;
    WPARAM check_ = BST_UNCHECKED;
    bool pressed_ = false;
    bool tracking_ = false;
};

LRESULT ButtonControl::Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return 0;
        case WM_LBUTTONDOWN:
            // Focus is taken first, then capture, so moves and the release arrive here even off
            // the button.
            if (system_.Focus() != hwnd) {
                system_.SetFocus(hwnd);
            }
            system_.SetCapture(hwnd);
            tracking_ = true;
            SetPressed(hwnd, true);
            return 0;
        case WM_MOUSEMOVE:
            if (tracking_) {
                // The pressed look follows the pointer: it lets go when the pointer leaves and
                // returns when it comes back.
                SetPressed(hwnd, Inside(hwnd, lParam));
            }
            return 0;
        case WM_LBUTTONUP: {
            // A release with no tracked press is ignored.
            if (!tracking_) {
                return 0;
            }
            tracking_ = false;
            system_.ReleaseCapture();
            SetPressed(hwnd, false);
            // A click needs both press and release on the button; a release outside only clears
            // the look.
            if (Inside(hwnd, lParam)) {
                Click(hwnd);
            }
            return 0;
        }
        case WM_CAPTURECHANGED:
            // Losing capture to another window cancels the tap without a click.
            tracking_ = false;
            SetPressed(hwnd, false);
            return 0;
        case WM_CHAR:
            // Space clicks the button as a tap would.
            if (wParam == u' ') {
                Click(hwnd);
            }
            return 0;
        case BM_CLICK:
            Click(hwnd);
            return 0;
        case BM_GETCHECK:
            return static_cast<LRESULT>(check_);
        case BM_SETCHECK:
            SetCheck(hwnd, wParam);
            return 0;
        case BM_GETSTATE:
            // Returns the check value combined with BST_PUSHED while pressed and BST_FOCUS while
            // focused.
            return static_cast<LRESULT>(check_ | (pressed_ ? BST_PUSHED : 0) |
                                        (system_.Focus() == hwnd ? BST_FOCUS : 0));
        case BM_SETSTATE:
            SetPressed(hwnd, wParam != 0);
            return 0;
        case WM_SETTEXT: {
            // The default handling stores the text first, then the repaint shows the new label.
            const LRESULT done = system_.DefWindowProc(hwnd, message, wParam, lParam);
            system_.InvalidateRect(hwnd, nullptr, true);
            return done;
        }
        case WM_ENABLE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            system_.InvalidateRect(hwnd, nullptr, true);
            return 0;
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        default:
            return system_.DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void ButtonControl::Click(HWND hwnd) {
    switch (Kind(hwnd)) {
        case BS_AUTOCHECKBOX:
            // Anything not checked, including BST_INDETERMINATE, becomes checked; checked becomes
            // unchecked.
            SetCheck(hwnd, check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
            break;
        case BS_AUTORADIOBUTTON: {
            // The other automatic radio buttons of the parent let go.
            const HWND parent = system_.Parent(hwnd);
            // Only siblings of class Button with the automatic radio style are unchecked, through
            // their own procedure; plain radio buttons and other controls keep their state.
            for (HWND sibling : system_.Children(parent)) {
                if (sibling != hwnd &&
                    SameName(system_.ClassName(sibling).value_or(u""), u"Button") &&
                    (system_.WindowLong(sibling, GWL_STYLE).value_or(0) & BS_TYPEMASK) ==
                        BS_AUTORADIOBUTTON) {
                    system_.SendMessage(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
                }
            }
            SetCheck(hwnd, BST_CHECKED);
            break;
        }
        default:
            break;
    }
    // Every kind notifies after its check is updated, so the parent reads the new state on
    // BN_CLICKED.
    NotifyParent(system_, hwnd, BN_CLICKED);
}

void ButtonControl::PaintMark(HDC hdc, HWND hwnd, RECT box, bool enabled) {
    const COLORREF ink = enabled ? plain::kInk : plain::kGreyInk;
    FillFramed(hdc, box, ink, pressed_ ? plain::kFace : plain::kPaper);
    if (check_ != BST_CHECKED) {
        return;
    }
    if (IsRadio(hwnd)) {
        // The dot is inset 4 pixels, so in a 13-pixel box it is 5 by 5.
        FillSolid(hdc, RECT{box.left + 4, box.top + 4, box.right - 4, box.bottom - 4}, ink);
        return;
    }
    // A tick: down from the left to the bottom third, then up to the right.
    for (int i = 0; i < 3; ++i) {
        // The tick is drawn in columns 3 pixels tall: three step down one pixel each from left+3,
        // then five step up one each from left+6 to left+10.
        const LONG x = box.left + 3 + i;
        FillSolid(hdc, RECT{x, box.top + 5 + i, x + 1, box.top + 8 + i}, ink);
    }
    for (int i = 0; i < 5; ++i) {
        const LONG x = box.left + 6 + i;
        FillSolid(hdc, RECT{x, box.top + 6 - i, x + 1, box.top + 9 - i}, ink);
    }
}

void ButtonControl::Paint(HWND hwnd) {
    // PaintScope validates the window when no DC is had, so returning here does not bring WM_PAINT
    // back.
    const PaintScope paint(system_, hwnd);
    HDC hdc = paint.dc();
    if (hdc == nullptr) {
        return;
    }
    const RECT client = system_.ClientRect(hwnd).value_or(RECT{});
    const bool enabled = system_.IsWindowEnabled(hwnd);
    const std::u16string text = system_.WindowText(hwnd).value_or(u"");
    SetBkMode(hdc, TRANSPARENT);
    if (IsPush(hwnd)) {
        // Pressed, the button shows inverted.
        const COLORREF face = pressed_ ? plain::kInk : plain::kFace;
        FillFramed(hdc, client, enabled ? plain::kInk : plain::kGreyInk, face);
        // A default push button gets a second frame 1 pixel in, which makes a 2-pixel border.
        if (Kind(hwnd) == BS_DEFPUSHBUTTON) {
            FillFramed(hdc,
                       RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1},
                       enabled ? plain::kInk : plain::kGreyInk, face);
        }
        // The text is grey when disabled, paper-coloured on the inverted face when pressed, and
        // ink otherwise.
        SetTextColor(hdc, !enabled ? plain::kGreyInk : pressed_ ? plain::kPaper : plain::kInk);
        RECT label = client;
        DrawTextW(hdc, text.c_str(), -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
        // Check and radio boxes ask ParentBrush with WM_CTLCOLORBTN. When it gives a brush, the
        // text colour is not set here; without one, plain paper and ink are used.
        HBRUSH brush = ParentBrush(system_, hwnd, WM_CTLCOLORBTN, hdc);
        if (brush != nullptr) {
            FillRect(hdc, &client, brush);
        } else {
            FillSolid(hdc, client, plain::kPaper);
            SetTextColor(hdc, plain::kInk);
        }
        // The box is centred vertically: a client 20 pixels high puts its top at (20 - 13) / 2 =
        // 3.
        const LONG top = client.top + (client.bottom - client.top - kBoxSize) / 2;
        PaintMark(hdc, hwnd, RECT{client.left, top, client.left + kBoxSize, top + kBoxSize},
                  enabled);
        if (!enabled) {
            SetTextColor(hdc, plain::kGreyInk);
        }
        // The label starts 17 pixels in, past the box and the gap.
        RECT label{client.left + kBoxSize + kBoxGap, client.top, client.right, client.bottom};
        DrawTextW(hdc, text.c_str(), -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
}

}  // namespace

void RegisterButtonClass(WindowSystem& system) {
    RegisterControlClass<ButtonControl>(system, u"Button");
}

}  // namespace device
