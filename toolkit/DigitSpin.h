// A number shown as a row of digit pictures; tapping the upper half of a
// digit counts it up, the lower half down, wrapping between 9 and 0. Nothing
// is posted: the owner reads the value when it needs it.
#pragma once

#include "windows.h"

class DigitSpin {
  public:
    DigitSpin(LPCWSTR controlName, DWORD windowStyle, int left, int top, HWND parentWindow,
              HINSTANCE module);
    virtual ~DigitSpin();
    DigitSpin(const DigitSpin&) = delete;
    DigitSpin& operator=(const DigitSpin&) = delete;

    // The bitmap stays the caller's.
    void SetBackground(HBITMAP bitmap, int dx, int dy);
    HWND Create(BOOL visible, int digits, int initialValue, BOOL enable, BOOL show);
    void SetValue(BOOL enable, BOOL show, int newValue);
    void SetEnabled(BOOL enable);
    int GetValue();
    // The digits as text, leading zeros kept; the caller frees it with delete[].
    WCHAR* DigitsText() const;

    HWND Window() const { return window; }
    int Digit(int cell) const { return digits[cell]; }

  private:
    struct DigitIcons {
        WORD released;
        WORD lowerPressed;
        WORD upperPressed;
    };

    int CellAt(int px) const;
    void PaintAll();
    void PressAt(int px, int py);
    void CommitAt(int px, int py);

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE instance;
    BOOL pressed;
    int width;
    int height;
    int digitCount;
    int* digits;
    BOOL enabled;
    BOOL shown;
    HBITMAP background;
    int backgroundX, backgroundY;
    HWND window;
    HWND parent;
    LPCWSTR name;
    DWORD style;
    ATOM classAtom;
    int x, y;
    int value;
    int pressedCell;
    DigitIcons* icons;
};
