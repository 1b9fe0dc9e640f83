/*
 * Shows a topmost window that tells the user the device's password cannot be checked and offers a
 * single button. Show creates the window and logs the offer. Paint draws the title band, the two
 * explanations and the button in window coordinates. A tap on that button sets the clean-reboot
 * flag and only then asks the HAL to reboot. Taps anywhere else do nothing.
 */
#include "shell/factory_reset_screen.h"

#include "kernel/machine_core.h"
#include "shell/shell_paint.h"
#include "shell/shell_session.h"

namespace device {

namespace paint = shell_paint;

bool FactoryResetScreen::Show() {
    // When Create fails, nothing is logged and the caller gets false.
    if (!Create(WS_EX_TOPMOST, kPlace, u"Password")) {
        return false;
    }
    session_.machine().Log("password prompt: cannot verify the password; factory reset offered");
    return true;
}

void FactoryResetScreen::Paint(HDC dc) {
    paint::Fill(dc, {0, 0, kPlace.right, kPlace.bottom}, paint::kWhite);
    // The band width 240 matches kPlace.right, so it spans the window.
    paint::TitleBand(dc, 240, u"Password", false);
    paint::Text(dc, {12, 40, 228, 110},
                u"This device cannot check its password: the place where it keeps the password "
                u"is damaged.",
                paint::kAlert, DT_LEFT | DT_WORDBREAK);
    paint::Text(dc, {12, 116, 228, 226},
                u"No password can unlock it. A factory reset erases all programs, files and "
                u"settings on the device and starts it as new, without a password.",
                paint::kInk, DT_LEFT | DT_WORDBREAK);
    paint::Button(dc, kResetKey, u"Erase all and reset");
}

void FactoryResetScreen::Tap(POINT point) {
    // There is no confirming step: one tap inside kResetKey starts the reset.
    if (!paint::Inside(kResetKey, point)) {
        return;
    }
    session_.machine().Log("password prompt: factory reset chosen");
    // The flag is set before the reboot request.
    SetCleanRebootFlag();
    KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr);
}

}  // namespace device
