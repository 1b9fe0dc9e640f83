// Control-panel applets and the power-on password prompt's redirect: the
// messages the Settings window sends a library's CPlApplet, what an applet
// tells it about itself, and the export the shell calls at power-on.
#pragma once

#include "windef.h"

// Messages to CPlApplet(hwndCPl, message, lParam1, lParam2), in the order the
// Settings window sends them: CPL_INIT once (0 leaves the library out),
// CPL_GETCOUNT once, CPL_NEWINQUIRE for each applet (lParam1 = applet index,
// lParam2 = NEWCPLINFO*), CPL_DBLCLK when an applet is tapped (lParam1 =
// index, lParam2 = lData), and when the window closes CPL_STOP for each
// applet then CPL_EXIT once.
#define CPL_INIT 1
#define CPL_GETCOUNT 2
#define CPL_INQUIRE 3
#define CPL_SELECT 4
#define CPL_DBLCLK 5
#define CPL_STOP 6
#define CPL_EXIT 7
#define CPL_NEWINQUIRE 8
#define CPL_STARTWPARMS 9
#define CPL_IDNAME 100

// What an applet answers to CPL_NEWINQUIRE. On the device (4-byte handles)
// the structure is 468 bytes and applets put 468 in dwSize; on this 64-bit
// host hIcon is 8 bytes, so the names start 4 bytes later and sizeof is 472.
// The fields keep the device's order and widths otherwise. The Settings
// window takes either 468 or sizeof(NEWCPLINFO) in dwSize.
typedef struct tagNEWCPLINFO {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHelpContext;
    LONG lData;
    HICON hIcon;
    WCHAR szName[32];
    WCHAR szInfo[64];
    WCHAR szHelpFile[128];
} NEWCPLINFO, *LPNEWCPLINFO;

// The size of NEWCPLINFO in the device's 32-bit layout.
#define NEWCPLINFO_DEVICE_SIZE 468

// A control-panel library's one entry point, exported as "CPlApplet".
typedef LONG(CALLBACK* APPLET_PROC)(HWND hwndCPl, UINT msg, LPARAM lParam1, LPARAM lParam2);

// The password prompt's replacement, exported as "PromptForPasswd" by the
// library HKLM\ControlPanel\Password "Redirect" names. Called on the shell's
// thread with a window of the shell's as owner; returns the password the
// user gave, in memory from LocalAlloc that the shell frees with LocalFree,
// or NULL when there is none.
typedef LPWSTR(CALLBACK* PROMPT_FOR_PASSWD_PROC)(HWND hwndOwner);
