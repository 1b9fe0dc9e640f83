/*
 * Implements the digit spin. Create sizes the window to the digit count and splits the starting
 * value into digits_; taps change digits_, and GetValue joins the digits back. A press draws the
 * pressed half of the digit under the pointer and follows the pointer while the capture lasts. A
 * release inside the spin steps that digit. PaintAll redraws every cell released and ends the
 * press.
 */
#include "toolkit/DigitSpin.h"

#include "toolkit/CopyBitmap.h"
#include "toolkit/DigitMath.h"
#include "toolkit/ResourceIcon.h"
#include "toolkit/ToolkitOptions.h"
#include "toolkit/ToolkitIcons.h"

namespace {

// Cells are 19 pixels apart while each icon is 20 wide, so neighbouring icons overlap by one
// column and the spin is 19 * digits + 1 wide, for example 58 for three digits.
constexpr int kCellWidth = 19;
constexpr int kIconWidth = 20;
constexpr int kSpinHeight = 27;

// Set while the captured pointer is outside the spin; separate from the
// buttons' flag.
BOOL g_spinPointerLeft = FALSE;

}  // namespace

DigitSpin::DigitSpin(LPCWSTR name, DWORD style, int x, int y, HWND parent, HINSTANCE instance)
    : Control({name, style, x, y, kCellWidth + 1, kSpinHeight, parent, instance}), digits_(1, 0) {
    // Each digit has three consecutive icon ids starting at kDigitIconBase + 3 * d: released,
    // lower pressed, upper pressed. Digit 2 uses base + 6, 7 and 8.
    for (WORD d = 0; d < 10; ++d) {
        const WORD base = static_cast<WORD>(kDigitIconBase + 3 * d);
        icons_[d] = {base, static_cast<WORD>(base + 1), static_cast<WORD>(base + 2)};
    }
}

void DigitSpin::SetBackground(HBITMAP bitmap, int dx, int dy) {
    background_ = bitmap;
    backgroundX_ = dx;
    backgroundY_ = dy;
}

HWND DigitSpin::Create(BOOL visible, int digits, int value, BOOL enable, BOOL show) {
    // Fewer than one digit is taken as one. SplitDigits does the split, so 1234 in three digits
    // shows 234 and a negative value shows zeros.
    const int count = digits < 1 ? 1 : digits;
    Place(X(), Y(), kCellWidth * count + 1, kSpinHeight);
    value_ = value;
    digits_.assign(count, 0);
    SplitDigits(value_, digits_.data(), count);
    enabled_ = enable;
    shown_ = show;
    return CreateControl(&WindowProc<DigitSpin>, visible);
}

void DigitSpin::SetValue(BOOL enable, BOOL show, int value) {
    enabled_ = enable;
    shown_ = show;
    value_ = value;
    SplitDigits(value_, digits_.data(), DigitCount());
    PaintAll();
}

void DigitSpin::SetEnabled(BOOL enable) {
    enabled_ = enable;
}

int DigitSpin::GetValue() {
    // The result comes from the digits, not from the value given to Create or SetValue, so it
    // reflects taps and any truncation made by SplitDigits.
    value_ = JoinDigits(digits_.data(), DigitCount());
    return value_;
}

std::unique_ptr<WCHAR[]> DigitSpin::DigitsText() const {
    std::unique_ptr<WCHAR[]> text = std::make_unique<WCHAR[]>(digits_.size() + 1);
    for (size_t i = 0; i < digits_.size(); ++i) {
        // make_unique value-initialises the array, so the extra last element is already the
        // terminator.
        text[i] = static_cast<WCHAR>(u'0' + digits_[i]);
    }
    return text;
}

// The last pixel column (x = 19 * digits) belongs to the last cell.
int DigitSpin::CellAt(int px) const {
    // With three digits, x = 57 gives 57 / 19 = 3, which is clamped to cell 2.
    const int cell = px / kCellWidth;
    return cell < DigitCount() ? cell : DigitCount() - 1;
}

void DigitSpin::PaintAll() {
    HDC dc = GetDC(Window());
    if (dc == nullptr) {
        return;
    }
    if (background_ != nullptr) {
        CopyBitmap(dc, 0, 0, Width(), Height(), background_, X() + backgroundX_,
                   Y() + backgroundY_);
    }
    for (int i = 0; i < DigitCount(); ++i) {
        // When hidden, every cell shows the same hidden icon instead of its digit.
        const WORD id = shown_ ? icons_[digits_[i]].released : IDI_DIGIT_HIDDEN;
        DrawResourceIcon(dc, Instance(), id, kCellWidth * i, 0, kIconWidth, kSpinHeight);
    }
    ReleaseDC(Window(), dc);
    pressed_ = FALSE;
}

void DigitSpin::PressAt(int px, int py) {
    // With height 27 the divisor is 13. Rows 0 to 12 give 0 (upper half); rows 13 to 27 give 1 or
    // 2, and both are treated as the lower half.
    const int half = py / (Height() / 2);
    const int cell = CellAt(px);
    HDC dc = GetDC(Window());
    if (dc == nullptr) {
        return;
    }
    // When the pointer slides to another cell during a press, the cell pressed before is drawn
    // released again.
    if (pressedCell_ >= 0 && pressedCell_ != cell) {
        DrawResourceIcon(dc, Instance(), icons_[digits_[pressedCell_]].released,
                         kCellWidth * pressedCell_, 0, kIconWidth, kSpinHeight);
    }
    const DigitIcons& look = icons_[digits_[cell]];
    DrawResourceIcon(dc, Instance(), half == 0 ? look.upperPressed : look.lowerPressed,
                     kCellWidth * cell, 0, kIconWidth, kSpinHeight);
    ReleaseDC(Window(), dc);
    pressedCell_ = cell;
    pressed_ = TRUE;
}

void DigitSpin::CommitAt(int px, int py) {
    const int half = py / (Height() / 2);
    const int cell = CellAt(px);
    // The upper half adds one and the lower half subtracts one, wrapping: (0 + 9) % 10 = 9 and (9
    // + 1) % 10 = 0.
    digits_[cell] = half == 0 ? (digits_[cell] + 1) % 10 : (digits_[cell] + 9) % 10;
    HDC dc = GetDC(Window());
    if (dc != nullptr) {
        DrawResourceIcon(dc, Instance(), icons_[digits_[cell]].released, kCellWidth * cell, 0,
                         kIconWidth, kSpinHeight);
        ReleaseDC(Window(), dc);
    }
    pressed_ = FALSE;
}

LRESULT DigitSpin::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The coordinates are unsigned 16-bit halves. A captured pointer left of or above the spin (x
    // = -1) therefore reads as 65535, and it fails the Width/Height tests below like a pointer to
    // the right or below.
    const int px = PointerX(lParam);
    const int py = PointerY(lParam);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(Window(), &ps);
            PaintAll();
            EndPaint(Window(), &ps);
            return 0;
        }
        case WM_LBUTTONDOWN:
            if (enabled_) {
                PressAt(px, py);
                SetCapture(Window());
            }
            return 0;
        case WM_MOUSEMOVE:
            // When the pointer leaves, PaintAll clears pressed_. The shared flag keeps later moves
            // tracked, so returning to the spin presses again.
            if (enabled_ && (pressed_ || g_spinPointerLeft)) {
                if (px > Width() || py > Height()) {
                    PaintAll();
                    g_spinPointerLeft = TRUE;
                } else {
                    PressAt(px, py);
                    g_spinPointerLeft = FALSE;
                }
            }
            return 0;
        case WM_LBUTTONUP:
            if (enabled_) {
                g_spinPointerLeft = FALSE;
                ReleaseCapture();
                // A pen lifted outside commits nothing, also without a move
                // that would have released the look first.
                if (pressed_ && px <= Width() && py <= Height()) {
                    CommitAt(px, py);
                } else {
                    PaintAll();
                }
            }
            return 0;
        default:
            return DefaultMessage(message, wParam, lParam, FALSE);
    }
}
