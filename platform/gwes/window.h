// One window: what the window system knows of it. Plain data owned by the
// WindowTree; every field is read and written under the window system's lock.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gwes/rect_region.h"
#include "gwes/window_handle.h"
#include "winuser.h"

namespace device {

// A window procedure of the device's own, which may carry state; when a
// window has one it is called instead of the class procedure.
using WindowHandler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

struct Window {
    WindowId id = 0;
    ProcessId process = 0;
    ThreadId thread = 0;
    HINSTANCE instance = nullptr;
    std::u16string className;
    UINT classStyle = 0;
    HBRUSH background = nullptr;
    WNDPROC proc = nullptr;
    std::shared_ptr<WindowHandler> handler;
    std::u16string title;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR controlId = 0;
    LONG_PTR userData = 0;
    // Parent for a child window; 0 for a top-level one, which may have an owner.
    WindowId parent = 0;
    WindowId owner = 0;
    // Front first.
    std::vector<WindowId> children;
    // Window rectangle: in the parent's client coordinates for a child, in
    // screen coordinates for a top-level window.
    RECT rect{};
    // Pixels waiting to be painted, in client coordinates.
    RectRegion update;
    bool eraseBackground = false;
    bool destroying = false;
    // Dialog state of a window made by the dialog box call.
    DLGPROC dialogProc = nullptr;
    LONG_PTR dialogUser = 0;
    LONG_PTR dialogMessageResult = 0;
    bool dialogEnded = false;
    INT_PTR dialogResult = 0;

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool IsTopmost() const { return !IsChild() && (exStyle & WS_EX_TOPMOST) != 0; }
    bool IsVisibleFlag() const { return (style & WS_VISIBLE) != 0; }
    bool IsEnabled() const { return (style & WS_DISABLED) == 0; }
    // A window that takes the pen but never the foreground (the input panel).
    bool NeverActive() const { return !IsChild() && (exStyle & WS_EX_NOACTIVATE) != 0; }
};

}  // namespace device
