#include "InkLogout/MenuActions.h"

#include <stdio.h>
#include <string.h>

#include "InkLogout/LogoutMenu.h"
#include "InkLogout/LogoutMessages.h"
#include "toolkit/ProgramDirectory.h"
#include "InkLogout/TrayIcon.h"
#include "shellapi.h"

namespace {

constexpr DWORD kShellExecuteInfoSize = 60;

void ReleaseButton(IconButton* button) {
    if (button != nullptr) {
        button->PaintReleased();
    }
}

// The path of `file` in the program folder; FALSE when it does not fit.
BOOL ProgramPath(WCHAR (&path)[MAX_PATH], LPCWSTR file) {
    return swprintf(path, u"%s\\%s", g_programDirectory, file) >= 0;
}

BOOL ProgramFileExists(LPCWSTR path) {
    FILE* opened = _wfopen(path, u"r");
    if (opened == nullptr) {
        return FALSE;
    }
    fclose(opened);
    return TRUE;
}

// Starts the program at `path` if it is there; a start that fails is not
// told apart from one that works.
BOOL StartIfPresent(LPCWSTR file) {
    WCHAR path[MAX_PATH];
    if (!ProgramPath(path, file) || !ProgramFileExists(path)) {
        return FALSE;
    }
    SHELLEXECUTEINFO info;
    memset(&info, 0, sizeof(info));
    info.cbSize = kShellExecuteInfoSize;
    info.lpFile = path;
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteEx(&info);
    return TRUE;
}

void ShowWarning() {
    if (g_menu.controls.warning != nullptr) {
        return;
    }
    g_menu.controls.warning = std::make_unique<OkWarningDialog>(
        u"Warn Dialog", WS_CHILD | WS_VISIBLE, g_menu.mainWindow, g_menu.instance, MSG_WARN_CLOSE);
    HWND panel = g_menu.controls.warning->Create(TRUE);
    if (panel != nullptr) {
        SetWindowPos(panel, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    }
}

// The menu goes for good: the window, then what the program holds, since a
// restart, or a device put away while switched off, ends the process from
// outside and would leave its heap behind.
void EndMenu() {
    g_menu.destroying = TRUE;
    DestroyWindow(g_menu.mainWindow);
    ReleaseLogoutMenu();
}

}  // namespace

void StartProgram(IconButton* button, LPCWSTR file) {
    ReleaseButton(button);
    if (StartIfPresent(file)) {
        PostMessageW(g_menu.mainWindow, MSG_CLOSE_MENU, 0, 0);
        return;
    }
    MessageBeep(MB_ICONHAND);
    ShowWarning();
}

void CloseWarning() {
    g_menu.controls.warning.reset();
}

void TurnOff() {
    ReleaseButton(g_menu.controls.turnoffButton.get());
    // Without the login program the device comes back open, and says nothing.
    StartIfPresent(u"InkLogin.exe");
    RemoveTrayIcon();
    EndMenu();
    GwesPowerOffSystem();
}

void Restart() {
    ReleaseButton(g_menu.controls.restartButton.get());
    // The icon would otherwise point at a window that is gone, should the
    // restart be refused.
    RemoveTrayIcon();
    EndMenu();
    KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr);
}
