// The lockout after maxAttempts failures: a timed lock of the pad and both
// buttons, or the hard-reset countdown that wipes and restarts the device.
#include "InkLogin/LockDialog.h"
#include "InkLogin/LockStateStore.h"
#include "InkLogin/LoginScreen.h"
#include "InkLogin/LoginWindow.h"

namespace {

// During a lock the pad takes no ink and neither button answers.
void SetLockedOut(BOOL locked) {
    LoginControls& controls = g_login.controls;
    if (controls.recognizer != nullptr) {
        if (locked) {
            controls.recognizer->DisableCapture();
        } else {
            controls.recognizer->EnableCapture();
        }
    }
    for (IconButton* button : {controls.loginButton.get(), controls.ownerButton.get()}) {
        if (button == nullptr) {
            continue;
        }
        if (locked) {
            button->Disable();
        } else {
            button->Enable();
        }
    }
}

}  // namespace

void StartLock() {
    const LONG timeLock = g_login.settings.timeLock;
    if (timeLock <= 0) {
        return;
    }
    if (timeLock != TIME_LOCK_HARD_RESET) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        const LockEnd start = {now.wYear, now.wMonth,  now.wDay,
                               now.wHour, now.wMinute, now.wSecond};
        WriteLockState(start, timeLock);
    }
    // Every failure past the limit asks again; a dialog already up is only
    // brought forward.
    std::unique_ptr<LockDialog>& dialog = g_login.controls.lockDialog;
    if (dialog == nullptr) {
        dialog = std::make_unique<LockDialog>(u"Sytem Lock Dialog", WS_CHILD | WS_VISIBLE,
                                              g_login.mainWindow, g_login.instance);
        if (dialog->Create(TRUE, timeLock, g_login.skin) == nullptr) {
            dialog.reset();
        }
    }
    if (dialog != nullptr) {
        SetWindowPos(dialog->Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    }
    SetLockedOut(TRUE);
}

void EndLock() {
    g_login.controls.lockDialog.reset();
    DeleteLockState();
    g_login.attemptCount = 0;
    SetLockedOut(FALSE);
}

void HardReset() {
    ReleaseLoginScreen();
    SetCleanRebootFlag();
    KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr);
}
