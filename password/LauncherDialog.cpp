// The invisible dialog through which the applet starts a program: the
// shortcut is started from its WM_INITDIALOG, and the dialog ends at once.
#include "password/Applet.h"
#include "shellapi.h"

namespace {

// The Windows folder: the folder of the platform's core library.
BOOL WindowsFolder(WCHAR* folder, DWORD chars) {
    HMODULE core = GetModuleHandleW(u"coredll.dll");
    const DWORD length = GetModuleFileNameW(core, folder, chars);
    if (length == 0 || length >= chars) {
        return FALSE;
    }
    WCHAR* slash = wcsrchr(folder, u'\\');
    if (slash == nullptr) {
        return FALSE;
    }
    *slash = 0;
    return TRUE;
}

// TRUE when the shortcut's program was started.
BOOL Launch(LPARAM launch) {
    WCHAR folder[MAX_PATH];
    WCHAR shortcut[MAX_PATH];
    if (!WindowsFolder(folder, MAX_PATH) ||
        swprintf(shortcut, launch != LAUNCH_CONFIG ? u"%s\\InkLogin.lnk" : u"%s\\InkConfig.lnk",
                 folder) < 0) {
        return FALSE;
    }
    SHFILEINFO info = {};
    if (SHGetFileInfo(shortcut, 0, &info, sizeof(info),
                      SHGFI_SYSICONINDEX | SHGFI_ICON | SHGFI_SMALLICON) == 0) {
        return FALSE;  // not installed: nothing to start
    }
    if (launch != LAUNCH_CONFIG) {
        return StartLockScreen(shortcut);
    }
    SHELLEXECUTEINFO execute = {};
    execute.cbSize = 60;
    execute.lpFile = shortcut;
    execute.nShow = SW_SHOWNORMAL;
    return ShellExecuteEx(&execute);
}

BOOL CALLBACK LauncherDialog(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            EndDialog(dialog, Launch(lParam) ? LAUNCH_STARTED : 0);
            return FALSE;
        case WM_CLOSE:
            EndDialog(dialog, 0);
            return FALSE;
        case WM_DESTROY:
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

BOOL RunLauncherDialog(HWND owner, LPARAM launch) {
    HRSRC found = FindResourceW(g_instance, MAKEINTRESOURCEW(IDD_LAUNCHER), RT_DIALOG);
    HGLOBAL loaded = found != nullptr ? LoadResource(g_instance, found) : nullptr;
    if (loaded == nullptr) {
        return FALSE;
    }
    return DialogBoxIndirectParamW(g_instance, static_cast<LPCDLGTEMPLATE>(LockResource(loaded)),
                                   owner, LauncherDialog, launch) == LAUNCH_STARTED;
}
