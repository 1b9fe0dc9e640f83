// A push button drawn from the program's icons over a piece of the skin or a
// flat face, with an optional label. A completed tap posts the creator's
// command to the parent (wParam 0, lParam 0); the parent answers with
// PaintReleased. A tap on a disabled button posts WM_LBUTTONDOWN (0, 0) to the
// parent instead.
#pragma once

#include "PaintedControl.h"
#include "windows.h"

class IconButton : public PaintedControl {
  public:
    // `name` is class name and title and must outlive the button.
    IconButton(LPCWSTR controlName, DWORD windowStyle, int left, int top, int cx, int cy,
               HWND parentWindow, HINSTANCE module, UINT commandId);
    virtual ~IconButton();
    IconButton(const IconButton&) = delete;
    IconButton& operator=(const IconButton&) = delete;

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

    HWND Window() const { return window; }
    BOOL IsPressed() const { return pressed; }
    BOOL IsEnabled() const { return enabled; }

  protected:
    static constexpr int kLabelCapacity = 128;

    void DrawIcon(HDC dc, WORD id) const;
    void CopyLabel(LPCWSTR text);

    HWND window;
    HWND parent;
    HINSTANCE instance;
    LPCWSTR name;
    DWORD style;
    BOOL pressed;
    int x, y, width, height;
    UINT command;
    HBITMAP background;
    int backgroundX, backgroundY;
    BOOL enabled;
    ATOM classAtom;
    int iconLeft, iconTop, iconRight, iconBottom;
    WORD releasedIcon, pressedIcon, disabledIcon;
    WCHAR* label;
    COLORREF releasedColour, pressedColour, disabledColour;
    int labelX, labelY;
    BOOL heading;
    BOOL fill;

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
