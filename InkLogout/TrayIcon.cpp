/*
 * Adds and removes the menu's notification-area icon. Both build the same NOTIFYICONDATA for the
 * main window and icon TRAY_ICON_ID, and differ only in the shell message they send.
 */
#include "InkLogout/TrayIcon.h"

#include <string.h>

#include "InkLogout/InkLogoutResources.h"
#include "InkLogout/LogoutMenu.h"
#include "InkLogout/LogoutMessages.h"
#include "shellapi.h"

namespace {

constexpr DWORD kNotifyIconDataSize = 152;

// The icon's picture goes with every call; the shell keeps its own copy.
void NotifyShell(DWORD message) {
    HICON icon = LoadIconW(g_menu.instance, MAKEINTRESOURCEW(IDI_TRAY));
    NOTIFYICONDATA data;
    memset(&data, 0, sizeof(data));
    data.cbSize = kNotifyIconDataSize;
    data.hWnd = g_menu.mainWindow;
    data.uID = TRAY_ICON_ID;
    data.uFlags = NIF_MESSAGE | NIF_ICON;
    data.uCallbackMessage = MSG_TRAY_NOTIFY;
    data.hIcon = icon;
    Shell_NotifyIcon(message, &data);
    // If loading fails, the shell still gets the request with a null icon, and there is nothing to
    // destroy.
    if (icon != nullptr) {
        DestroyIcon(icon);
    }
}

}  // namespace

void AddTrayIcon() {
    NotifyShell(NIM_ADD);
}

void RemoveTrayIcon() {
    NotifyShell(NIM_DELETE);
}
