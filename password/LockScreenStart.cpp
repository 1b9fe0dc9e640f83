// Starting the lock screen on the prompt's path. The password is handed over
// only while the lock screen covers the device, so "started" here means: the
// login shortcut leads to the program the install placed (its bytes have the
// digest the setup hook recorded), that program was started, and its
// full-screen window is up. A program in its place, a shortcut pointed
// elsewhere, or a lock screen that never shows all count as not started.
#include "password/Applet.h"
#include "settings/TrustedFiles.h"
#include "shellapi.h"

namespace {

// The lock screen's window, as its string resources name it.
#define LOCK_SCREEN_CLASS u"INKLOGIN"
#define LOCK_SCREEN_TITLE u"InkLogin"

// How long the lock screen may take to show its window, on the device's
// clock, and how often the applet looks.
constexpr DWORD kLockScreenWaitMs = 5000;
constexpr DWORD kLockScreenPollMs = 50;

// The program a shortcut's target names, without quotes. The installed
// shortcut passes no arguments: a quoted target with any is not the lock
// screen's, and an unquoted one is one path (the file that is checked is
// the file that is started).
BOOL ProgramOfTarget(LPCWSTR target, WCHAR* program) {
    const WCHAR* start = target;
    size_t length = wcslen(target);
    if (length >= 2 && target[0] == u'"') {
        const WCHAR* close = wcschr(target + 1, u'"');
        if (close == nullptr || close[1] != 0) {
            return FALSE;
        }
        start = target + 1;
        length = static_cast<size_t>(close - start);
    }
    if (length == 0 || length >= MAX_PATH) {
        return FALSE;
    }
    wcsncpy(program, start, length);
    program[length] = 0;
    return TRUE;
}

// The lock screen's window, shown and covering the whole screen.
BOOL LockScreenShown() {
    HWND window = FindWindowW(LOCK_SCREEN_CLASS, LOCK_SCREEN_TITLE);
    RECT area = {};
    return window != nullptr && IsWindowVisible(window) && GetWindowRect(window, &area) &&
           area.left <= 0 && area.top <= 0 && area.right >= GetSystemMetrics(SM_CXSCREEN) &&
           area.bottom >= GetSystemMetrics(SM_CYSCREEN);
}

// Waits for the lock screen to show. A second start of InkLogin ends at
// once after bringing the first forward, so an ended process still counts
// when a lock screen is up.
BOOL AwaitLockScreen(HANDLE process) {
    for (DWORD waited = 0; waited <= kLockScreenWaitMs; waited += kLockScreenPollMs) {
        if (LockScreenShown()) {
            return TRUE;
        }
        if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
            return LockScreenShown();
        }
        Sleep(kLockScreenPollMs);
    }
    return FALSE;
}

}  // namespace

BOOL StartLockScreen(LPCWSTR shortcut) {
    WCHAR target[MAX_PATH] = {};
    WCHAR program[MAX_PATH] = {};
    if (!SHGetShortcutTarget(shortcut, target, MAX_PATH) || !ProgramOfTarget(target, program) ||
        !FileMatchesRecord(PK_LOGIN_DIGEST, program)) {
        OutputDebugStringW(u"Inkseal: InkLogin.lnk does not lead to the installed InkLogin\n");
        return FALSE;
    }
    SHELLEXECUTEINFO execute = {};
    execute.cbSize = 60;
    execute.fMask = SEE_MASK_NOCLOSEPROCESS;
    execute.lpFile = program;
    execute.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteEx(&execute)) {
        return FALSE;
    }
    const BOOL shown = AwaitLockScreen(execute.hProcess);
    CloseHandle(execute.hProcess);
    if (!shown) {
        OutputDebugStringW(u"Inkseal: InkLogin started but its lock screen did not show\n");
    }
    return shown;
}
