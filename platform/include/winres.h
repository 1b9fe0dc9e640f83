// Resources of a module: finding them, their types, and the in-memory formats of
// dialog templates and accelerator tables.
//
// A module's resources are compiled into it from its resource script. Each one
// is named by a type and a number; names that are strings are not supported, so
// FindResourceW with a string name finds nothing.
#pragma once

#include "windef.h"

#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)

#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_FONTDIR MAKEINTRESOURCEW(7)
#define RT_FONT MAKEINTRESOURCEW(8)
#define RT_ACCELERATOR MAKEINTRESOURCEW(9)
#define RT_RCDATA MAKEINTRESOURCEW(10)
#define RT_MESSAGETABLE MAKEINTRESOURCEW(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCEW(12)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)
#define RT_VERSION MAKEINTRESOURCEW(16)

// Dialog templates. A template is a DLGTEMPLATE followed by, each as UTF-16
// words: the menu (one word 0: none), the window class (one word 0: the dialog
// class; 0xFFFF then an atom; or a NUL-terminated name), the caption
// (NUL-terminated, empty for none), and when the style has DS_SETFONT (0x40)
// the point size (one word) and the face name (NUL-terminated). Then `cdit`
// items, each starting on a 4-byte boundary from the template's start: a
// DLGITEMTEMPLATE, the class (0xFFFF then an atom: 0x80 button, 0x81 edit,
// 0x82 static, 0x83 list box, 0x84 scroll bar, 0x85 combo box; or a
// NUL-terminated name), the text (0xFFFF then a resource number, or a
// NUL-terminated string), and a word counting the bytes of creation data that
// follow it. Coordinates are dialog units. The structures are packed to
// 2 bytes, so their fields may be read only where the start is 2-byte aligned.
#pragma pack(push, 2)
typedef struct {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
} DLGTEMPLATE;
typedef DLGTEMPLATE* LPDLGTEMPLATE;
typedef const DLGTEMPLATE* LPCDLGTEMPLATE;

typedef struct {
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
} DLGITEMTEMPLATE;
typedef DLGITEMTEMPLATE* LPDLGITEMTEMPLATE;
#pragma pack(pop)

// Accelerator tables: an accelerator resource is an array of ACCEL entries,
// SizeofResource / sizeof(ACCEL) of them.
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

typedef struct tagACCEL {
    BYTE fVirt;  // F* flags; without FVIRTKEY, `key` is a character code
    WORD key;    // a virtual-key code or a character
    WORD cmd;    // the command identifier sent with WM_COMMAND
} ACCEL, *LPACCEL;

extern "C" {

// The resource `lpName` of type `lpType` in `hModule`, or NULL. The handle
// points into the module and is valid as long as the module is loaded.
HRSRC WINAPI FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType);
// The data of a found resource, or NULL when `hResInfo` is not a resource of
// `hModule`. Nothing is allocated: the handle needs no freeing.
HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo);
// The first byte of a loaded resource: read-only, valid while the module is loaded.
LPVOID WINAPI LockResource(HGLOBAL hResData);
// The size in bytes of a found resource, 0 when it is not one of `hModule`.
DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo);
// Copies string resource `uID` into `lpBuffer` (at most `cchBufferMax` - 1
// characters, then a NUL) and returns the number of characters copied. With
// `cchBufferMax` 0, stores a read-only pointer to the string itself (which is
// NUL-terminated) in `*(LPCWSTR*)lpBuffer` and returns its length. Returns 0
// when the string does not exist.
int WINAPI LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax);

}  // extern "C"
