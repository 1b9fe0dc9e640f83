// The windows of the device: their parent/child tree and z-order, geometry,
// visibility, clipping and hit testing. Windows have no frame: the client
// area is the whole window. Top-level windows stack with the topmost ones in a
// band above the others; children stack among their siblings and are clipped
// to their parent, and every window is clipped by its children and by the
// siblings above it.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "gwes/rect_region.h"
#include "gwes/window.h"

namespace device {

class WindowTree {
  public:
    // Screen size; the desktop lies below every top-level window.
    static constexpr LONG kScreenWidth = 240;
    static constexpr LONG kScreenHeight = 320;

    // Adds the window (its id is assigned here) at the top of its siblings or
    // of its band, and returns the id. The parent, if any, must exist.
    WindowId Add(Window window);
    // Removes one window that has no children left.
    void Remove(WindowId id);

    Window* Find(WindowId id);
    const Window* Find(WindowId id) const;
    Window* Find(HWND hwnd) { return Find(WindowOfHandle(hwnd)); }

    // Top-level windows, front first.
    const std::vector<WindowId>& TopLevel() const { return topLevel_; }
    const std::vector<WindowId>& Siblings(const Window& window) const;
    // Every window, parents before their children, each sibling list front first.
    std::vector<WindowId> AllInTreeOrder() const;
    // The window and all its descendants, children before their parents.
    std::vector<WindowId> SubtreeChildrenFirst(WindowId id) const;
    WindowId TopLevelAncestor(WindowId id) const;

    // Z-order. `after` is HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST or
    // a sibling to place the window below.
    void PlaceInZOrder(WindowId id, HWND after);

    // Whether the window and all its ancestors are visible.
    bool IsShown(WindowId id) const;
    // Client area in screen coordinates, and its top-left corner.
    RECT ScreenRect(WindowId id) const;
    POINT ClientOrigin(WindowId id) const;
    // Screen pixels where the window's own painting shows: its area within its
    // ancestors, less its shown children and the shown windows above it or
    // above any of its ancestors.
    RectRegion VisibleRegion(WindowId id) const;
    // Screen pixels no shown top-level window covers.
    RectRegion DesktopRegion() const;
    // The deepest shown window under the screen point, or 0 for the desktop.
    WindowId HitTest(LONG x, LONG y) const;

  private:
    std::vector<WindowId>& SiblingsOf(const Window& window);
    WindowId nextId_ = 0x400;
    std::map<WindowId, Window> windows_;
    std::vector<WindowId> topLevel_;
};

}  // namespace device
