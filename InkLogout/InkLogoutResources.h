// InkLogout's resource ids: read by InkLogout.rc and by the program's code.
#pragma once

#include "toolkit/ToolkitIcons.h"

// The window's title and class, and its icon.
#define IDS_TITLE 1
#define IDS_CLASS 3
#define IDI_APPLICATION_ICON 101

// ANDed over the screen: grey 128.
#define IDB_DARKEN 136

// The menu panel, its buttons and the tray box's mark.
#define IDI_PANEL 119
#define IDI_CANCEL 104
#define IDI_CANCEL_PRESSED 105
#define IDI_CHECK_MARK 107
#define IDI_CONFIG 110
#define IDI_CONFIG_PRESSED 111
#define IDI_LOGOUT 114
#define IDI_LOGOUT_PRESSED 115
#define IDI_RESTART 123
#define IDI_RESTART_PRESSED 124
#define IDI_TURNOFF 133
#define IDI_TURNOFF_PRESSED 134

// The notification icon.
#define IDI_TRAY 130
