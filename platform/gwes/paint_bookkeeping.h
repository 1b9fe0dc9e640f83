// Update regions and exposure: which pixels of which window wait to be
// painted, what a change of the window tree uncovers, and what BeginPaint
// and GetDC hand out. There are no per-window buffers: what a window does
// not repaint stays on the screen, and what no window covers is the
// desktop's.
//
// Owns: nothing of its own; it keeps the update region and the erase flag
// of each window record of the tree, and hands the desktop its share.
// Lock: the table lock, held by the caller for every call.
#pragma once

#include <optional>

#include "gwes/desktop_painting.h"
#include "gwes/gwes_host.h"
#include "gwes/message_filter.h"
#include "gwes/rect_region.h"
#include "gwes/window_tree.h"

namespace device {

// Where and what a window may paint: its client origin on the screen and the
// screen pixels it may touch.
struct PaintArea {
    POINT origin{0, 0};
    RectRegion clip;
};

// What BeginPaint hands out: the area plus the PAINTSTRUCT details.
struct PaintSession {
    PaintArea area;
    RECT paintRect{};  // client coordinates
    bool erase = false;
};

class PaintBookkeeping {
  public:
    PaintBookkeeping(GwesHost& host, WindowTree& tree, DesktopPainting& desktop)
        : host_(host), tree_(tree), desktop_(desktop) {}
    PaintBookkeeping(const PaintBookkeeping&) = delete;
    PaintBookkeeping& operator=(const PaintBookkeeping&) = delete;

    // The screen pixels the window and its children show.
    RectRegion Exposed(WindowId id) const;
    // Marks screen pixels for repainting by whoever shows them.
    void InvalidateScreen(const RectRegion& region);
    // What changed between two exposures is repainted.
    void InvalidateDifference(const RectRegion& before, const RectRegion& after);
    // InvalidateRect and ValidateRect of one window (client coordinates;
    // null: the whole client area). False for an unknown window.
    bool InvalidateWindow(HWND hwnd, const RECT* rect, bool erase);
    bool ValidateWindow(HWND hwnd, const RECT* rect);
    std::optional<RECT> UpdateRect(HWND hwnd) const;
    // Takes the update region: the caller paints it and the window is valid.
    std::optional<PaintSession> BeginPaint(HWND hwnd);
    // The whole visible client area; hwnd nullptr: the whole screen.
    std::optional<PaintArea> WindowPaintArea(HWND hwnd) const;
    // The first window of `thread` that waits for WM_PAINT within `filter`.
    WindowId PaintCandidate(ThreadId thread, const MessageFilter& filter) const;

  private:
    GwesHost& host_;
    WindowTree& tree_;
    DesktopPainting& desktop_;
};

}  // namespace device
