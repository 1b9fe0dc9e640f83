// A number shown as a row of digit pictures; tapping the upper half of a
// digit counts it up, the lower half down, wrapping between 9 and 0. Nothing
// is posted: the owner reads the value when it needs it.
#pragma once

#include <memory>
#include <vector>

#include "toolkit/Control.h"
#include "windows.h"

class DigitSpin : public Control {
  public:
    DigitSpin(LPCWSTR name, DWORD style, int x, int y, HWND parent, HINSTANCE instance);

    // The bitmap stays the caller's.
    void SetBackground(HBITMAP bitmap, int dx, int dy);
    HWND Create(BOOL visible, int digits, int value, BOOL enable, BOOL show);
    void SetValue(BOOL enable, BOOL show, int value);
    void SetEnabled(BOOL enable);
    int GetValue();
    // The digits as text, leading zeros kept.
    std::unique_ptr<WCHAR[]> DigitsText() const;

    int Digit(int cell) const { return digits_[cell]; }

  private:
    friend class Control;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    struct DigitIcons {
        WORD released;
        WORD lowerPressed;
        WORD upperPressed;
    };

    int DigitCount() const { return static_cast<int>(digits_.size()); }
    int CellAt(int px) const;
    void PaintAll();
    void PressAt(int px, int py);
    void CommitAt(int px, int py);

    BOOL pressed_ = FALSE;
    std::vector<int> digits_;
    BOOL enabled_ = TRUE;
    BOOL shown_ = TRUE;
    HBITMAP background_ = nullptr;
    int backgroundX_ = 0, backgroundY_ = 0;
    int value_ = 0;
    int pressedCell_ = -1;
    DigitIcons icons_[10];
};
