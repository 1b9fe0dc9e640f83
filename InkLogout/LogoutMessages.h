// The private messages of the logout menu's main window, each with wParam 0
// and lParam 0 unless said otherwise, and its notification icon.
#pragma once

#include "windef.h"

constexpr UINT MSG_CONFIG = 3027;       // Config button: start the configuration program
constexpr UINT MSG_LOGOUT = 3028;       // Logout button: start the login program
constexpr UINT MSG_TURN_OFF = 3029;     // Turnoff button: login program, then power off
constexpr UINT MSG_RESTART = 3030;      // Restart button: warm boot
constexpr UINT MSG_WARN_CLOSE = 3033;   // the warning's Ok button
constexpr UINT MSG_TRAY_NOTIFY = 3125;  // the shell: the icon's id, then the pen message

// The menu's close request is the number of WM_DESTROY posted to itself; the
// Cancel button posts it too.
constexpr UINT MSG_CLOSE_MENU = 2;

constexpr UINT TRAY_ICON_ID = 5001;
