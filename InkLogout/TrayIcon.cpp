#include "TrayIcon.h"

#include <string.h>

#include "LogoutMenu.h"
#include "LogoutMessages.h"
#include "shellapi.h"

namespace {

constexpr WORD IDI_TRAY = 130;
constexpr DWORD kNotifyIconDataSize = 152;

NOTIFYICONDATA IconData(HICON icon) {
    NOTIFYICONDATA data;
    memset(&data, 0, sizeof(data));
    data.cbSize = kNotifyIconDataSize;
    data.hWnd = g_menu.mainWindow;
    data.uID = TRAY_ICON_ID;
    data.uFlags = NIF_MESSAGE | NIF_ICON;
    data.uCallbackMessage = MSG_TRAY_NOTIFY;
    data.hIcon = icon;
    return data;
}

}  // namespace

void AddTrayIcon() {
    HICON icon = LoadIconW(g_menu.instance, MAKEINTRESOURCEW(IDI_TRAY));
    NOTIFYICONDATA data = IconData(icon);
    Shell_NotifyIcon(NIM_ADD, &data);
    // The shell keeps a copy of the picture.
    if (icon != nullptr) {
        DestroyIcon(icon);
    }
}

void RemoveTrayIcon() {
    HICON icon = LoadIconW(g_menu.instance, MAKEINTRESOURCEW(IDI_TRAY));
    NOTIFYICONDATA data = IconData(icon);
    Shell_NotifyIcon(NIM_DELETE, &data);
    if (icon != nullptr) {
        DestroyIcon(icon);
    }
}
