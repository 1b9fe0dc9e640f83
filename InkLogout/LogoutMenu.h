// The logout menu's state: one menu per process, in plain process-wide data
// as its window procedure finds it.
#pragma once

#include <memory>

#include "toolkit/IconButton.h"
#include "toolkit/OkWarningDialog.h"
#include "aygshell.h"
#include "windows.h"

// Taskbar, input-panel button and start icon hidden (42), re-applied at every
// message of the main window.
constexpr DWORD LOGOUT_FULL_SCREEN = SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON;

// The menu's buttons and its warning, made as they are first needed; each is
// deleted by resetting it, all of them at once (in this order) by
// ReleaseLogoutMenu.
struct MenuControls {
    std::unique_ptr<IconButton> cancelButton;
    std::unique_ptr<IconButton> configButton;
    std::unique_ptr<IconButton> logoutButton;
    std::unique_ptr<IconButton> turnoffButton;
    std::unique_ptr<IconButton> restartButton;
    std::unique_ptr<OkWarningDialog> warning;  // while a program to be started is missing
};

struct LogoutMenu {
    HINSTANCE instance;
    HWND mainWindow;
    // The screen as the first paint left it, darkened with the panel on it:
    // the buttons' background, and what the tray box's mark is erased with.
    HBITMAP savedScreen;
    MenuControls controls;
    BOOL trayMode;  // the notification icon is installed
    // Set just before the program destroys its own window, so that the
    // WM_DESTROY that follows is not taken for a close request.
    BOOL destroying;
    SHACTIVATEINFO activation;
};

extern LogoutMenu g_menu;

// Frees the buttons, the warning and the saved screen at the end of the program.
void ReleaseLogoutMenu();
