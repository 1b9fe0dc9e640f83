// The desktop below every window: which of its pixels wait for the painter
// (a seam for the shell), and the painter that repaints them.
//
// Owns: the dirty desktop pixels (the whole screen at first), the painter
// and whether the desktop's look follows the foreground window, and the
// listener told of every window that goes.
// Lock: the table lock, held by the caller for every call; Paint releases
// it while the painter runs.
#pragma once

#include <functional>

#include "gwes/gwes_host.h"
#include "gwes/rect_region.h"
#include "gwes/window_tree.h"

namespace device {

class DesktopPainting {
  public:
    // Called without the lock with the dirty screen pixels; whether it
    // painted them (if not, they stay dirty for the next time).
    using Painter = std::function<bool(const RectRegion&)>;
    // Told of a window that goes, with the lock held; returns the part of
    // the desktop whose look went with it.
    using WindowGoneListener = std::function<RectRegion(HWND)>;

    explicit DesktopPainting(const WindowTree& tree);
    DesktopPainting(const DesktopPainting&) = delete;
    DesktopPainting& operator=(const DesktopPainting&) = delete;

    // `foreground` is the foreground window the painter starts out with.
    void SetPainter(Painter painter, bool followsForeground, WindowId foreground);
    void SetWindowGoneListener(WindowGoneListener listener) { windowGone_ = std::move(listener); }

    const RectRegion& Dirty() const { return dirty_; }
    // What of `region` (screen coordinates) the desktop shows becomes dirty.
    void Invalidate(const RectRegion& region);
    // The window has gone: the desktop's look that went with it is dirty.
    void WindowGone(HWND hwnd);
    // Hands the dirty pixels to the painter (all that shows, when the look
    // follows the foreground window and that has changed). Does nothing
    // while the painter runs already.
    void Paint(GwesLock& lock, WindowId foreground);

  private:
    const WindowTree& tree_;
    RectRegion dirty_;
    bool painting_ = false;
    Painter painter_;
    bool followsForeground_ = false;
    // The foreground window the desktop was last painted for.
    WindowId paintedForeground_ = 0;
    WindowGoneListener windowGone_;
};

}  // namespace device
