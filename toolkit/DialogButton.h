// The buttons dialogs make at their first paint: visible, icon stretched over
// the whole button, the dialog as parent.
#pragma once

#include "IconButton.h"

struct DialogButtonLook {
    LPCWSTR name;
    int x, y, width, height;
    UINT command;
    WORD released, pressed, disabled;
    BOOL fill;
};

IconButton* MakeDialogButton(const DialogButtonLook& look, HWND dialog, HINSTANCE instance);
