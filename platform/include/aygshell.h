// The Pocket PC shell library.
#pragma once

#include "shellapi.h"
#include "windef.h"

// SHFullScreen: which parts of the taskbar strip to show or hide while the
// window is in front.
#define SHFS_SHOWTASKBAR 0x0001
#define SHFS_HIDETASKBAR 0x0002
#define SHFS_SHOWSIPBUTTON 0x0004
#define SHFS_HIDESIPBUTTON 0x0008
#define SHFS_SHOWSTARTICON 0x0010
#define SHFS_HIDESTARTICON 0x0020

// What SHHandleWMActivate keeps between calls; 12 bytes in the platform's
// 32-bit layout, which is what programs put in cbSize.
typedef struct {
    DWORD cbSize;
    HWND hwndLastFocus;
    UINT fSipUp : 1;
    UINT fSipOnDeactivation : 1;
    UINT fActive : 1;
    UINT fReserved : 29;
} SHACTIVATEINFO, *PSHACTIVATEINFO;

extern "C" {

// Loads a Windows bitmap file (BMP: 1, 4, 8, 16, 24 or 32 bits per pixel,
// bottom-up or top-down) from the object store. Returns NULL when the file is
// missing, unreadable, malformed or truncated.
HBITMAP WINAPI SHLoadDIBitmap(LPCWSTR fileName);

// Shows or hides the parts of the taskbar strip (SHFS_*) for `hwnd`: the
// strip follows the wishes of the foreground window. FALSE for a window that
// does not exist.
BOOL WINAPI SHFullScreen(HWND hwnd, DWORD dwState);

// The shell's part in a window's activation (the input panel's state); this
// device has no input panel, so it only reports success.
BOOL WINAPI SHHandleWMActivate(HWND hwnd, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* psai,
                               DWORD dwFlags);

}  // extern "C"
