// The buttons dialogs make at their first paint: visible, icon stretched over
// the whole button, the dialog as parent, placed from a corner of the
// dialog's client area.
#pragma once

#include "IconButton.h"

enum class DialogCorner { TopLeft, BottomRight };

struct DialogButtonLook {
    LPCWSTR name;
    // From the top-left corner: client left + dx, client top + dy; from the
    // bottom-right corner: client right - dx, client bottom - dy.
    DialogCorner corner;
    int dx, dy;
    int width, height;
    UINT command;
    WORD released, pressed, disabled;
    BOOL fill;
};

// Makes the button when `button` is none; later paints keep the one it has.
void MakeDialogButtonOnce(IconButton*& button, const DialogButtonLook& look, HWND dialog,
                          HINSTANCE instance);

// The close buttons' look: 16 x 16, icons 118 released and 120 pressed.
DialogButtonLook CloseButtonLook(LPCWSTR name, DialogCorner corner, int dx, int dy, UINT command);
