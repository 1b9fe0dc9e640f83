// The lockout after maxAttempts failures: a timed lock of the pad and both
// buttons, or the hard-reset countdown that wipes and restarts the device.
#include "LockDialog.h"
#include "LockStateStore.h"
#include "LoginScreen.h"
#include "LoginWindow.h"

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
    if (g_login.lockDialog == nullptr) {
        g_login.lockDialog = new LockDialog(u"Sytem Lock Dialog", WS_CHILD | WS_VISIBLE,
                                            g_login.mainWindow, g_login.instance);
        if (g_login.lockDialog->Create(TRUE, timeLock, g_login.skin) == nullptr) {
            delete g_login.lockDialog;
            g_login.lockDialog = nullptr;
        }
    }
    if (g_login.lockDialog != nullptr) {
        SetWindowPos(g_login.lockDialog->Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    }
    if (g_login.recognizer != nullptr) {
        g_login.recognizer->DisableCapture();
    }
    if (g_login.loginButton != nullptr) {
        g_login.loginButton->Disable();
    }
    if (g_login.ownerButton != nullptr) {
        g_login.ownerButton->Disable();
    }
}

void EndLock() {
    delete g_login.lockDialog;
    g_login.lockDialog = nullptr;
    DeleteLockState();
    g_login.attemptCount = 0;
    if (g_login.recognizer != nullptr) {
        g_login.recognizer->EnableCapture();
    }
    if (g_login.loginButton != nullptr) {
        g_login.loginButton->Enable();
    }
    if (g_login.ownerButton != nullptr) {
        g_login.ownerButton->Enable();
    }
}

void HardReset() {
    ReleaseLoginScreen();
    SetCleanRebootFlag();
    KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr);
}
