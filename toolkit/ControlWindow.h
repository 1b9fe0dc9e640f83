// The creation and destruction protocols every toolkit control follows: one
// window class per control, named after it, with the same name as title.
#pragma once

#include "windows.h"

struct ControlPlacement {
    LPCWSTR name;  // class name and title; must outlive the control
    DWORD style;
    int x, y, width, height;
    HWND parent;
    HINSTANCE instance;
};

// Brings an existing top-level window of the same name forward and gives
// none; otherwise registers the class (atom into `atom`; on failure the debug
// text "RegisterClass Failed: <name>" and none), creates the window, enters
// it in the registry for `object` and shows or hides it.
HWND CreateControlWindow(const ControlPlacement& placement, WNDPROC proc, HBRUSH background,
                         void* object, BOOL visible, ATOM* atom);

// Destroys the window, unregisters the class and removes the registry entry;
// each step only for what `Create` made, so a control whose `Create` failed
// touches no other control's window. Resets both to 0.
void DestroyControlWindow(HWND* window, ATOM* atom, LPCWSTR name, HINSTANCE instance);

// Handles what every control's window procedure shares: WM_CREATE, WM_DESTROY,
// WM_KILLFOCUS (when `quietKillFocus`) answer 0, WM_CLOSE destroys the window,
// anything else goes to the default procedure.
LRESULT DefaultControlMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              BOOL quietKillFocus);

// The pointer position of a pointer message, both halves unsigned.
inline int PointerX(LPARAM lParam) {
    return LOWORD(lParam);
}
inline int PointerY(LPARAM lParam) {
    return HIWORD(lParam);
}
