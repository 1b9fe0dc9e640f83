// Shell calls: starting programs and documents, file information, and the
// notification area of the taskbar.
#pragma once

#include "windef.h"

// ShellExecuteEx's last error for a file that is neither a program nor a
// shortcut.
#ifndef ERROR_NO_ASSOCIATION
#define ERROR_NO_ASSOCIATION 1155L
#endif

#define SEE_MASK_NOCLOSEPROCESS 0x00000040
#define SEE_MASK_FLAG_NO_UI 0x00000400

// Ends in the fields of the platform's 32-bit layout, whose size (60) is
// what programs put in cbSize; the size is therefore not checked.
typedef struct _SHELLEXECUTEINFO {
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCWSTR lpVerb;
    LPCWSTR lpFile;
    LPCWSTR lpParameters;
    LPCWSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;
    LPVOID lpIDList;
    LPCWSTR lpClass;
    HKEY hkeyClass;
    DWORD dwHotKey;
    HANDLE hIcon;
    HANDLE hProcess;
} SHELLEXECUTEINFO, *LPSHELLEXECUTEINFO;

#define SHGFI_LARGEICON 0x000000000
#define SHGFI_SMALLICON 0x000000001
#define SHGFI_USEFILEATTRIBUTES 0x000000010
#define SHGFI_ICON 0x000000100
#define SHGFI_DISPLAYNAME 0x000000200
#define SHGFI_TYPENAME 0x000000400
#define SHGFI_ATTRIBUTES 0x000000800
#define SHGFI_SYSICONINDEX 0x000004000

typedef struct _SHFILEINFO {
    HICON hIcon;
    int iIcon;
    DWORD dwAttributes;
    WCHAR szDisplayName[MAX_PATH];
    WCHAR szTypeName[80];
} SHFILEINFO;

#define NIM_ADD 0x00000000
#define NIM_MODIFY 0x00000001
#define NIM_DELETE 0x00000002

#define NIF_MESSAGE 0x00000001
#define NIF_ICON 0x00000002
#define NIF_TIP 0x00000004

// 152 bytes in the platform's 32-bit layout.
typedef struct _NOTIFYICONDATA {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    WCHAR szTip[64];
} NOTIFYICONDATA, *PNOTIFYICONDATA;

extern "C" {

// Starts the program `lpFile` names, or the target of a shortcut (.lnk)
// file, with lpParameters as its command line; returns at once without
// waiting for the program. FALSE (and the last error) when the file is
// missing, is no program, or the program cannot start.
BOOL WINAPI ShellExecuteEx(LPSHELLEXECUTEINFO lpExecInfo);

// Nonzero when `pszPath` names an existing file or folder (and fills what
// uFlags asks for that this device knows: attributes, display name, type
// name); 0 when it does not exist.
DWORD_PTR WINAPI SHGetFileInfo(LPCWSTR pszPath, DWORD dwFileAttributes, SHFILEINFO* psfi,
                               UINT cbFileInfo, UINT uFlags);

// The target of the shortcut file `szShortcut` as the shortcut holds it: a
// command line whose program path may be quoted. `cbMax` is the size of
// `szTarget` in characters, its NUL included. FALSE when the file is missing,
// is no shortcut, or its target does not fit.
BOOL WINAPI SHGetShortcutTarget(LPCWSTR szShortcut, LPWSTR szTarget, int cbMax);

// Adds, changes or removes an icon of the taskbar's notification area. A tap
// on the icon sends uCallbackMessage to hWnd with uID in wParam and the mouse
// message in lParam.
BOOL WINAPI Shell_NotifyIcon(DWORD dwMessage, PNOTIFYICONDATA lpData);
}
