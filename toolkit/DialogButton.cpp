#include "DialogButton.h"

IconButton* MakeDialogButton(const DialogButtonLook& look, HWND dialog, HINSTANCE instance) {
    IconButton* button = new IconButton(look.name, WS_CHILD | WS_VISIBLE, look.x, look.y,
                                        look.width, look.height, dialog, instance, look.command);
    button->SetIcons(0, 0, look.width, look.height, look.released, look.pressed, look.disabled);
    button->SetFill(look.fill);
    button->Create(TRUE);
    return button;
}
