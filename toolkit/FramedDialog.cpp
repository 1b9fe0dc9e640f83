/*
 * Drives the framed dialogs. Each paint draws the face through PaintFace and then makes any
 * buttons not yet made. A tap on the dialog outside a button goes to Tap. A button posts its
 * command to its parent, the dialog, which translates it into the answer posted to the owner.
 */
#include "toolkit/FramedDialog.h"

HWND FramedDialog::CreateFrame(BOOL visible, HBRUSH background) {
    return CreateControl(&WindowProc<FramedDialog>, visible, background);
}

void FramedDialog::Tap(int, int) {}

void FramedDialog::MakeButtons() {
    const std::span<const DialogAnswer> answers = Answers();
    // Buttons already made are skipped, so repeated paints make each button once; answers beyond
    // kMaxButtons get no button.
    for (size_t i = 0; i < answers.size() && i < kMaxButtons; ++i) {
        if (buttons_[i] != nullptr) {
            continue;
        }
        const DialogButtonLook& look = answers[i].look;
        RECT client;
        GetClientRect(Window(), &client);
        const BOOL fromTopLeft = look.corner == DialogCorner::TopLeft;
        const int x = fromTopLeft ? client.left + look.dx : client.right - look.dx;
        const int y = fromTopLeft ? client.top + look.dy : client.bottom - look.dy;
        buttons_[i] =
            std::make_unique<IconButton>(look.name, WS_CHILD | WS_VISIBLE, x, y, look.width,
                                         look.height, Window(), Instance(), look.command);
        buttons_[i]->SetIcons(0, 0, look.width, look.height, look.released, look.pressed,
                              look.disabled);
        buttons_[i]->SetFill(look.fill);
        buttons_[i]->Create(TRUE);
    }
}

LRESULT FramedDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Window(), &ps);
        PaintFace(dc);
        MakeButtons();
        EndPaint(Window(), &ps);
        return 0;
    }
    if (message == WM_LBUTTONDOWN) {
        Tap(PointerX(lParam), PointerY(lParam));
        return 0;
    }
    // The message is compared with each button's command. The first match posts that answer's
    // message and wParam, with lParam 0, to the owner.
    for (const DialogAnswer& answer : Answers()) {
        if (message == answer.look.command) {
            PostMessageW(Parent(), answer.message, answer.wParam, 0);
            return 0;
        }
    }
    // Losing focus is answered quietly here, while the buttons pass it to the default procedure.
    return DefaultMessage(message, wParam, lParam, TRUE);
}
