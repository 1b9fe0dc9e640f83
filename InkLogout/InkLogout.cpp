// InkLogout: the logout menu. It darkens the screen and offers logout, turn
// off, restart and the configuration program; with the tray box ticked it
// stays resident behind a notification icon.
#include "InkLogout/LogoutMenu.h"
#include "InkLogout/LogoutMainWindow.h"
#include "toolkit/ProgramDirectory.h"

LogoutMenu g_menu;

void ReleaseLogoutMenu() {
    g_menu.controls = MenuControls{};
    if (g_menu.savedScreen != nullptr) {
        DeleteObject(g_menu.savedScreen);
        g_menu.savedScreen = nullptr;
    }
}

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    ProgramDirectory();
    if (!CreateMainWindow(instance, showCommand)) {
        return 0;
    }

    MSG msg = {};
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }

    ReleaseLogoutMenu();
    return static_cast<int>(msg.wParam);
}
