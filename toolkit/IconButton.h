// A push button drawn from the program's icons over a piece of the skin or a
// flat face, with an optional label. A completed tap posts the creator's
// command to the parent (wParam 0, lParam 0); the parent answers with
// PaintReleased. A tap on a disabled button posts WM_LBUTTONDOWN (0, 0) to the
// parent instead.
#pragma once

#include "toolkit/PaintedControl.h"
#include "toolkit/Palette.h"
#include "windows.h"

class IconButton : public PaintedControl {
  public:
    // `name` is class name and title and must outlive the button.
    IconButton(LPCWSTR name, DWORD style, int x, int y, int width, int height, HWND parent,
               HINSTANCE instance, UINT command);

    void SetIcons(int left, int top, int right, int bottom, WORD released, WORD pressed,
                  WORD disabled);
    // The bitmap stays the caller's; the face is taken from (x + dx, y + dy).
    void SetBackground(HBITMAP bitmap, int dx, int dy);
    void SetFill(BOOL fill);
    // Copies the text (up to 127 characters; longer texts are cut).
    void SetLabel(int x, int y, LPCWSTR text, COLORREF releasedColour, COLORREF pressedColour,
                  COLORREF disabledColour, BOOL heading);
    // Replaces the label text without repainting.
    void SetText(LPCWSTR text);
    void Enable();
    void Disable();
    HWND Create(BOOL visible);

    void PaintReleased() override;
    void PaintPressed() override;
    void Activate() override;

    BOOL IsPressed() const { return pressed_; }
    BOOL IsEnabled() const { return enabled_; }

  protected:
    static constexpr int kLabelCapacity = 128;

    void DrawIcon(HDC dc, WORD id) const;
    void CopyLabel(LPCWSTR text);

    BOOL pressed_ = FALSE;
    UINT command_;
    WORD releasedIcon_ = 0, pressedIcon_ = 0, disabledIcon_ = 0;

  private:
    friend class Control;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HBITMAP background_ = nullptr;
    int backgroundX_ = 0, backgroundY_ = 0;
    BOOL enabled_ = TRUE;
    RECT iconArea_ = {};
    WCHAR label_[kLabelCapacity] = {};
    BOOL labelled_ = FALSE;
    COLORREF releasedColour_ = kBlack, pressedColour_ = kBlack, disabledColour_ = kBlack;
    int labelX_ = 0, labelY_ = 0;
    BOOL heading_ = FALSE;
    BOOL fill_ = TRUE;
};
