// What a window's record says, read and written by handle: geometry as the
// API reports it, the parent and children, class name and background, the
// GWL_ and DWL_ values, the text, whether it is enabled, and the lookups
// over all windows (FindWindow, the top-level list, a dialog's items).
// Changes here tell no window; those that do are WindowLifecycle's.
//
// Owns: nothing of its own; it reads and writes the tree's window records.
// Lock: the table lock, held by the caller for every call.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gwes/window_class_table.h"
#include "gwes/window_tree.h"

namespace device {

class WindowProperties {
  public:
    WindowProperties(WindowTree& tree, const WindowClassTable& classes)
        : tree_(tree), classes_(classes) {}
    WindowProperties(const WindowProperties&) = delete;
    WindowProperties& operator=(const WindowProperties&) = delete;

    bool IsWindow(HWND hwnd) const;
    bool IsWindowVisible(HWND hwnd) const;
    bool IsWindowEnabled(HWND hwnd) const;
    std::optional<RECT> WindowRect(HWND hwnd) const;  // screen coordinates
    std::optional<RECT> ClientRect(HWND hwnd) const;  // (0, 0, width, height)
    std::optional<POINT> ClientOrigin(HWND hwnd) const;
    // The parent of a child, the owner of a top-level window.
    HWND Parent(HWND hwnd) const;
    // Front first.
    std::vector<HWND> Children(HWND hwnd) const;
    std::optional<std::u16string> ClassName(HWND hwnd) const;
    HBRUSH ClassBackground(HWND hwnd) const;
    ThreadId WindowThread(HWND hwnd) const;
    std::optional<LONG_PTR> WindowLong(HWND hwnd, int index) const;
    // The previous value, or nullopt when the window or index is unknown.
    std::optional<LONG_PTR> SetWindowLong(HWND hwnd, int index, LONG_PTR value);
    std::optional<std::u16string> WindowText(HWND hwnd) const;
    bool SetWindowText(HWND hwnd, std::u16string_view text);
    bool SetWindowHandler(HWND hwnd, WindowHandler handler);

    HWND FindWindow(LPCWSTR className, LPCWSTR title) const;
    // Front first, hidden ones too.
    std::vector<HWND> TopLevelWindows() const;
    HWND DialogItem(HWND dialog, int id) const;

  private:
    WindowTree& tree_;
    const WindowClassTable& classes_;
};

}  // namespace device
