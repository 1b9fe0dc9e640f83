/*
 * Makes a dialog button from its look. The position is taken from the dialog's current client
 * rectangle, and the icon area is set to the whole button before the window is created.
 */
#include "DialogButton.h"

void MakeDialogButtonOnce(IconButton*& button, const DialogButtonLook& look, HWND dialog,
                          HINSTANCE instance) {
    if (button != nullptr) {
        return;
    }
    RECT client;
    GetClientRect(dialog, &client);
    // For a 200-pixel-wide client area and dx 20 from the bottom-right corner, x is 180.
    const BOOL fromTopLeft = look.corner == DialogCorner::TopLeft;
    const int x = fromTopLeft ? client.left + look.dx : client.right - look.dx;
    const int y = fromTopLeft ? client.top + look.dy : client.bottom - look.dy;
    button = new IconButton(look.name, WS_CHILD | WS_VISIBLE, x, y, look.width, look.height, dialog,
                            instance, look.command);
    button->SetIcons(0, 0, look.width, look.height, look.released, look.pressed, look.disabled);
    button->SetFill(look.fill);
    button->Create(TRUE);
}

DialogButtonLook CloseButtonLook(LPCWSTR name, DialogCorner corner, int dx, int dy, UINT command) {
    return {name, corner, dx, dy, 16, 16, command, 118, 120, 0, TRUE};
}
