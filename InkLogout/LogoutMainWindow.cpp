/*
 * Creates the menu's single main window, or hands control to the copy already running. If a window
 * with the class name and title from the string resources exists, it is shown, brought forward and
 * made topmost, and FALSE makes WinMain leave without a message loop. Otherwise the class is
 * registered through RegisterScreenClass with MenuWindowProc and the window is created. It is then
 * stored in g_menu.mainWindow, given LOGOUT_FULL_SCREEN through CoverScreen and made topmost
 * before it is shown.
 */
#include "InkLogout/LogoutMainWindow.h"

#include "InkLogout/InkLogoutResources.h"
#include "InkLogout/LogoutMenu.h"
#include "InkLogout/MenuWindow.h"
#include "toolkit/ScreenWindow.h"

namespace {

constexpr int kNameChars = 100;

void MakeTopmost(HWND window) {
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

}  // namespace

BOOL CreateMainWindow(HINSTANCE instance, int showCommand) {
    // Stored first because painting reads g_menu.instance to load its bitmaps and icons.
    g_menu.instance = instance;
    WCHAR className[kNameChars] = {};
    WCHAR title[kNameChars] = {};
    LoadStringW(instance, IDS_CLASS, className, kNameChars);
    LoadStringW(instance, IDS_TITLE, title, kNameChars);

    HWND running = FindWindowW(className, title);
    if (running != nullptr) {
        ShowWindow(running, SW_SHOW);
        // The lowest bit set also activates the window's foremost child.
        SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(running) | 1));
        MakeTopmost(running);
        return FALSE;
    }

    // No background: the menu darkens whatever was on the screen.
    if (RegisterScreenClass(instance, className, &MenuWindowProc, IDI_APPLICATION_ICON) == 0) {
        return FALSE;
    }

    HWND window =
        CreateWindowExW(0, className, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return FALSE;
    }
    g_menu.mainWindow = window;
    CoverScreen(window, LOGOUT_FULL_SCREEN);
    MakeTopmost(window);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return TRUE;
}
