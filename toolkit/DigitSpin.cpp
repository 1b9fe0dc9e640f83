#include "DigitSpin.h"

#include "ControlWindow.h"
#include "CopyBitmap.h"
#include "DigitMath.h"
#include "ResourceIcon.h"
#include "ToolkitOptions.h"
#include "WindowRegistry.h"

namespace {

constexpr int kCellWidth = 19;
constexpr int kIconWidth = 20;
constexpr int kSpinHeight = 27;
constexpr WORD kHiddenDigitIcon = 184;

// Set while the captured pointer is outside the spin; separate from the
// buttons' flag.
BOOL g_spinPointerLeft = FALSE;

}  // namespace

DigitSpin::DigitSpin(LPCWSTR controlName, DWORD windowStyle, int left, int top, HWND parentWindow,
                     HINSTANCE module)
    : instance(module),
      pressed(FALSE),
      width(kCellWidth + 1),
      height(kSpinHeight),
      digitCount(1),
      digits(new int[1]()),
      enabled(TRUE),
      shown(TRUE),
      background(nullptr),
      backgroundX(0),
      backgroundY(0),
      window(nullptr),
      parent(parentWindow),
      name(controlName),
      style(windowStyle),
      classAtom(0),
      x(left),
      y(top),
      value(0),
      pressedCell(-1),
      icons(new DigitIcons[10]) {
    for (WORD d = 0; d < 10; ++d) {
        const WORD base = static_cast<WORD>(kDigitIconBase + 3 * d);
        icons[d] = {base, static_cast<WORD>(base + 1), static_cast<WORD>(base + 2)};
    }
}

DigitSpin::~DigitSpin() {
    delete[] digits;
    delete[] icons;
    DestroyControlWindow(&window, &classAtom, name, instance);
}

void DigitSpin::SetBackground(HBITMAP bitmap, int dx, int dy) {
    background = bitmap;
    backgroundX = dx;
    backgroundY = dy;
}

HWND DigitSpin::Create(BOOL visible, int count, int initialValue, BOOL enable, BOOL show) {
    digitCount = count < 1 ? 1 : count;
    width = kCellWidth * digitCount + 1;
    height = kSpinHeight;
    value = initialValue;
    delete[] digits;
    digits = new int[digitCount]();
    SplitDigits(value, digits, digitCount);
    enabled = enable;
    shown = show;
    const ControlPlacement placement = {name, style, x, y, width, height, parent, instance};
    window =
        CreateControlWindow(placement, &DigitSpin::WindowProc, nullptr, this, visible, &classAtom);
    return window;
}

void DigitSpin::SetValue(BOOL enable, BOOL show, int newValue) {
    enabled = enable;
    shown = show;
    value = newValue;
    SplitDigits(value, digits, digitCount);
    PaintAll();
}

void DigitSpin::SetEnabled(BOOL enable) {
    enabled = enable;
}

int DigitSpin::GetValue() {
    value = JoinDigits(digits, digitCount);
    return value;
}

WCHAR* DigitSpin::DigitsText() const {
    WCHAR* text = new WCHAR[digitCount + 1];
    for (int i = 0; i < digitCount; ++i) {
        text[i] = static_cast<WCHAR>(u'0' + digits[i]);
    }
    text[digitCount] = 0;
    return text;
}

// The last pixel column (x = 19 * digits) belongs to the last cell.
int DigitSpin::CellAt(int px) const {
    const int cell = px / kCellWidth;
    return cell < digitCount ? cell : digitCount - 1;
}

void DigitSpin::PaintAll() {
    HDC dc = GetDC(window);
    if (dc == nullptr) {
        return;
    }
    if (background != nullptr) {
        CopyBitmap(dc, 0, 0, width, height, background, x + backgroundX, y + backgroundY);
    }
    for (int i = 0; i < digitCount; ++i) {
        const WORD id = shown ? icons[digits[i]].released : kHiddenDigitIcon;
        DrawResourceIcon(dc, instance, id, kCellWidth * i, 0, kIconWidth, kSpinHeight);
    }
    ReleaseDC(window, dc);
    pressed = FALSE;
}

void DigitSpin::PressAt(int px, int py) {
    const int half = py / (height / 2);
    const int cell = CellAt(px);
    HDC dc = GetDC(window);
    if (dc == nullptr) {
        return;
    }
    if (pressedCell >= 0 && pressedCell != cell) {
        DrawResourceIcon(dc, instance, icons[digits[pressedCell]].released,
                         kCellWidth * pressedCell, 0, kIconWidth, kSpinHeight);
    }
    const DigitIcons& look = icons[digits[cell]];
    DrawResourceIcon(dc, instance, half == 0 ? look.upperPressed : look.lowerPressed,
                     kCellWidth * cell, 0, kIconWidth, kSpinHeight);
    ReleaseDC(window, dc);
    pressedCell = cell;
    pressed = TRUE;
}

void DigitSpin::CommitAt(int px, int py) {
    const int half = py / (height / 2);
    const int cell = CellAt(px);
    digits[cell] = half == 0 ? (digits[cell] + 1) % 10 : (digits[cell] + 9) % 10;
    HDC dc = GetDC(window);
    if (dc != nullptr) {
        DrawResourceIcon(dc, instance, icons[digits[cell]].released, kCellWidth * cell, 0,
                         kIconWidth, kSpinHeight);
        ReleaseDC(window, dc);
    }
    pressed = FALSE;
}

LRESULT CALLBACK DigitSpin::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DigitSpin* spin = static_cast<DigitSpin*>(g_windowRegistry.Find(hwnd));
    if (spin == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    const int px = PointerX(lParam);
    const int py = PointerY(lParam);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            spin->PaintAll();
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_LBUTTONDOWN:
            if (spin->enabled) {
                spin->PressAt(px, py);
                SetCapture(hwnd);
            }
            return 0;
        case WM_MOUSEMOVE:
            if (spin->enabled && (spin->pressed || g_spinPointerLeft)) {
                if (px > spin->width || py > spin->height) {
                    spin->PaintAll();
                    g_spinPointerLeft = TRUE;
                } else {
                    spin->PressAt(px, py);
                    g_spinPointerLeft = FALSE;
                }
            }
            return 0;
        case WM_LBUTTONUP:
            if (spin->enabled) {
                g_spinPointerLeft = FALSE;
                ReleaseCapture();
                // A pen lifted outside commits nothing, also without a move
                // that would have released the look first.
                if (spin->pressed && px <= spin->width && py <= spin->height) {
                    spin->CommitAt(px, py);
                } else {
                    spin->PaintAll();
                }
            }
            return 0;
        default:
            return DefaultControlMessage(hwnd, message, wParam, lParam, FALSE);
    }
}
