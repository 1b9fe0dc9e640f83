/*
 * Creates the login screen's single main window, or brings forward the one already running, and
 * keeps it above the other windows. It then opens the full-screen display and input.
 */
#include "InkLogin/LoginMainWindow.h"

#include "InkLogin/InkLoginResources.h"
#include "InkLogin/LoginScreen.h"
#include "InkLogin/LoginWindow.h"
#include "toolkit/ScreenWindow.h"
#include "gx.h"

namespace {

// Buffer size for the class name and the title; longer resource strings are cut to fit.
constexpr int kNameChars = 100;

// Stops at the login window: EnumWindows visits from the top of the z-order
// down, and only the windows above it are demoted.
BOOL CALLBACK DemoteWindowAbove(HWND window, LPARAM loginWindow) {
    if (window == reinterpret_cast<HWND>(loginWindow)) {
        return FALSE;
    }
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    return TRUE;
}

// HWND_TOPMOST sets the window's own topmost flag. The walk then clears that flag on every window
// found above it, so this one ends up first.
void MakeTopmost(HWND window) {
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    EnumWindows(&DemoteWindowAbove, reinterpret_cast<LPARAM>(window));
}

}  // namespace

BOOL CreateMainWindow(HINSTANCE instance, int showCommand) {
    g_login.instance = instance;
    WCHAR className[kNameChars] = {};
    WCHAR title[kNameChars] = {};
    LoadStringW(instance, IDS_CLASS, className, kNameChars);
    LoadStringW(instance, IDS_TITLE, title, kNameChars);

    // A window with the same class and title means the program is already running: it is shown
    // again, and FALSE tells the caller not to go on.
    HWND running = FindWindowW(className, title);
    if (running != nullptr) {
        // The lowest bit set also activates the window's foremost child.
        SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(running) | 1));
        SHFullScreen(running, LOGIN_FULL_SCREEN);
        MakeTopmost(running);
        return FALSE;
    }

    RegisterScreenClass(instance, className, &LoginWindowProc, IDI_APPLICATION_ICON);

    HWND window =
        CreateWindowExW(0, className, title, WS_VISIBLE | WS_TABSTOP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return FALSE;
    }
    g_login.mainWindow = window;
    CoverScreen(window, LOGIN_FULL_SCREEN);
    MakeTopmost(window);
    GXOpenDisplay(window, GX_FULLSCREEN);
    GXOpenInput();
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return TRUE;
}
