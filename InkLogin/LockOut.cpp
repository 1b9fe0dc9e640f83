// The lockout after maxAttempts failures: a timed lock of the pad and both
// buttons, or the hard-reset countdown that wipes and restarts the device.
#include "InkLogin/LockDialog.h"
#include "InkLogin/LockStateStore.h"
#include "InkLogin/LoginScreen.h"
#include "InkLogin/LoginWindow.h"

namespace {

// The panel's mode for a lock resumed at start: any timed one, as the panel
// reads the minutes from the lock state.
constexpr LONG kResumedLockMode = 1;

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

// Records a timed lock of `minutes` that begins now.
void RecordTimedLock(LONG minutes) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    const LockEnd start = {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
    WriteLockState(start, minutes);
    WriteLockMinutesLeft(static_cast<DWORD>(minutes));
}

// Covers the pad with the lock panel (`mode` as the dialog takes it) and
// takes the buttons away.
void ShowLock(LONG mode) {
    // Every failure past the limit asks again; a dialog already up is only
    // brought forward.
    std::unique_ptr<LockDialog>& dialog = g_login.controls.lockDialog;
    if (dialog == nullptr) {
        dialog = std::make_unique<LockDialog>(u"Sytem Lock Dialog", WS_CHILD | WS_VISIBLE,
                                              g_login.mainWindow, g_login.instance);
        if (dialog->Create(TRUE, mode, g_login.skin) == nullptr) {
            dialog.reset();
        }
    }
    if (dialog != nullptr) {
        SetWindowPos(dialog->Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    }
    SetLockedOut(TRUE);
}

}  // namespace

void StartLock() {
    const LONG timeLock = g_login.settings.timeLock;
    if (timeLock <= 0) {
        return;
    }
    if (timeLock != TIME_LOCK_HARD_RESET) {
        RecordTimedLock(timeLock);
    }
    ShowLock(timeLock);
}

BOOL ResumeLockout() {
    g_login.attemptCount = ReadFailedAttempts();
    DWORD minutes = 0;
    if (ReadRecordedLock(&minutes)) {
        if (minutes == 0) {
            EndLock();
            return FALSE;
        }
        // What is left is a lock of its own from now: the panel shows its
        // end by the clock of this start, and the watcher counts the minutes
        // from the lock state. No lock state is ever written for the hard
        // reset, so a recorded lock is a timed one.
        RecordTimedLock(static_cast<LONG>(minutes < 0x7FFFFFFFu ? minutes : 0x7FFFFFFFu));
        ShowLock(kResumedLockMode);
        return TRUE;
    }
    // The limit was reached and the restart came before the lock was
    // recorded, or during the hard reset's countdown.
    const LONG limit = g_login.settings.maxAttempts;
    if (limit > 0 && g_login.attemptCount >= limit && g_login.settings.timeLock > 0) {
        StartLock();
        return TRUE;
    }
    return FALSE;
}

void EndLock() {
    g_login.controls.lockDialog.reset();
    // The count goes first: a restart between the two finds a lock with no
    // minutes left, which ends at once, rather than a full count that would
    // lock again.
    WriteFailedAttempts(0);
    DeleteLockState();
    g_login.attemptCount = 0;
    SetLockedOut(FALSE);
}

void HardReset() {
    ReleaseLoginScreen();
    SetCleanRebootFlag();
    KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr);
}
