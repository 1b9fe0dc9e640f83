// The base of the dialogs laid over an owner window (the information box,
// the warnings, the message frame, the preview): the dialog paints its face,
// its buttons are made after the face at the first paint, and a tap on a
// button goes to the dialog, which posts the button's answer to the owner.
#pragma once

#include <memory>
#include <span>

#include "toolkit/Control.h"
#include "toolkit/IconButton.h"
#include "windows.h"
#include "toolkit/ToolkitIcons.h"

enum class DialogCorner { TopLeft, BottomRight };

// A dialog button: visible, its icon stretched over the whole button, the
// dialog as parent, placed from a corner of the dialog's client area.
struct DialogButtonLook {
    LPCWSTR name;
    // From the top-left corner: client left + dx, client top + dy; from the
    // bottom-right corner: client right - dx, client bottom - dy.
    DialogCorner corner;
    int dx, dy;
    int width, height;
    UINT command;  // what the button posts to the dialog
    WORD released, pressed, disabled;
    BOOL fill;
};

// The close buttons' look: 16 x 16, its icons released and pressed.
constexpr DialogButtonLook CloseButtonLook(LPCWSTR name, DialogCorner corner, int dx, int dy,
                                           UINT command) {
    return {name, corner, dx, dy, 16, 16, command, IDI_DIALOG_CLOSE, IDI_DIALOG_CLOSE_PRESSED,
            0,    TRUE};
}

// A button and what the dialog posts to its owner when it is tapped.
struct DialogAnswer {
    DialogButtonLook look;
    UINT message;
    WPARAM wParam;
};

class FramedDialog : public Control {
  protected:
    static constexpr int kMaxButtons = 2;

    using Control::Control;

    HWND CreateFrame(BOOL visible, HBRUSH background = nullptr);

    // Draws the dialog's face; the buttons come after it.
    virtual void PaintFace(HDC dc) = 0;
    // The dialog's buttons (at most kMaxButtons), in the order they are made.
    virtual std::span<const DialogAnswer> Answers() const = 0;
    // A tap on the dialog outside its buttons; nothing by default.
    virtual void Tap(int x, int y);

  private:
    friend class Control;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void MakeButtons();

    std::unique_ptr<IconButton> buttons_[kMaxButtons];
};
