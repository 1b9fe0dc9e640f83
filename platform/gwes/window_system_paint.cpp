// Update regions, exposure of what windows uncover, the paint bookkeeping of
// BeginPaint and GetDC, and the desktop below every window. There are no
// per-window buffers: what a window does not repaint stays on the screen.
#include "gwes/window_system.h"

namespace device {

// The screen area a window and all its descendants cover: its own visible region joined,
// recursively, with each child's. An unknown id contributes only what VisibleRegion returns for
// it.
RectRegion WindowSystem::Exposed(WindowId id) const {
    RectRegion region = tree_.VisibleRegion(id);
    if (const Window* w = tree_.Find(id)) {
        for (WindowId child : w->children) {
            region.Add(Exposed(child));
        }
    }
    return region;
}

// Caller holds the lock. Each window's visible part of region moves into its update region in
// client coordinates and is marked for erasing. What falls on the desktop is added to
// desktopDirty_. Example: region (10,10)-(20,20) over a window whose client origin is (5,5) adds
// (5,5)-(15,15) to its update region.
void WindowSystem::InvalidateScreenLocked(const RectRegion& region) {
    if (region.Empty()) {
        return;
    }
    for (WindowId id : tree_.AllInTreeOrder()) {
        RectRegion mine = tree_.VisibleRegion(id);
        mine.Intersect(region);
        if (mine.Empty()) {
            continue;
        }
        POINT origin = tree_.ClientOrigin(id);
        mine.Offset(-origin.x, -origin.y);
        Window& w = *tree_.Find(id);
        w.update.Add(mine);
        w.eraseBackground = true;
    }
    RectRegion desktop = tree_.DesktopRegion();
    desktop.Intersect(region);
    desktopDirty_.Add(desktop);
    host_.WakeWaiters();
}

void WindowSystem::InvalidateScreen(const RectRegion& region) {
    Lock lock = Acquire();
    InvalidateScreenLocked(region);
    PaintDesktop(lock);
}

// Only the symmetric difference is repainted. Example: before (0,0)-(10,10) and after
// (5,0)-(15,10) invalidate (0,0)-(5,10) and (10,0)-(15,10); the shared strip stays as drawn.
void WindowSystem::InvalidateDifference(const RectRegion& before, const RectRegion& after) {
    RectRegion gone = before;
    gone.Subtract(after);
    RectRegion added = after;
    added.Subtract(before);
    gone.Add(added);
    InvalidateScreenLocked(gone);
}

void WindowSystem::SetDesktopPainter(DesktopPainter painter, bool followsForeground) {
    Lock lock = Acquire();
    desktopPainter_ = std::move(painter);
    desktopFollowsForeground_ = followsForeground;
    desktopForeground_ = foreground_;
    PaintDesktop(lock);
}

void WindowSystem::InvalidateDesktop(const RectRegion& region) {
    Lock lock = Acquire();
    RectRegion desktop = tree_.DesktopRegion();
    desktop.Intersect(region);
    desktopDirty_.Add(desktop);
    PaintDesktop(lock);
}

RectRegion WindowSystem::DesktopDirty() const {
    Lock lock = Acquire();
    return desktopDirty_;
}

// desktopPainting_ stops a nested call from starting a second paint while the lock is released.
// The dirty area is taken and cleared before unlocking, so invalidations made during painting
// gather afresh. The painter is copied, so replacing it meanwhile leaves the running call alone. A
// painter that returns false has its area put back for the next attempt.
void WindowSystem::PaintDesktop(Lock& lock) {
    if (!desktopPainter_ || desktopPainting_) {
        return;
    }
    // A painter that follows the foreground repaints the whole desktop once for each foreground
    // change it observes.
    if (desktopFollowsForeground_ && desktopForeground_ != foreground_) {
        desktopForeground_ = foreground_;
        desktopDirty_.Add(tree_.DesktopRegion());
    }
    if (desktopDirty_.Empty()) {
        return;
    }
    desktopPainting_ = true;
    RectRegion dirty = desktopDirty_;
    desktopDirty_.Clear();
    DesktopPainter painter = desktopPainter_;
    lock.unlock();
    const bool painted = painter(dirty);
    lock.lock();
    desktopPainting_ = false;
    if (!painted) {
        desktopDirty_.Add(dirty);
    }
}

bool WindowSystem::InvalidateRect(HWND hwnd, const RECT* rect, bool erase) {
    Lock lock = Acquire();
    if (hwnd == nullptr) {
        // The whole screen, as the platform does for a missing window.
        InvalidateScreenLocked(
            RectRegion(RECT{0, 0, WindowTree::kScreenWidth, WindowTree::kScreenHeight}));
        PaintDesktop(lock);
        return true;
    }
    Window* w = tree_.Find(hwnd);
    if (w == nullptr) {
        return false;
    }
    // The client area is the window's size at (0,0); a given rect is clipped to it.
    RECT client{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    w->update.Add(rect == nullptr ? client : RectIntersection(*rect, client));
    // Erasing is only ever switched on here; it goes off in BeginPaint, or in ValidateRect once
    // the update region is empty.
    w->eraseBackground = w->eraseBackground || erase;
    host_.WakeWaiters();
    return true;
}

bool WindowSystem::ValidateRect(HWND hwnd, const RECT* rect) {
    Lock lock = Acquire();
    Window* w = tree_.Find(hwnd);
    if (w == nullptr) {
        return false;
    }
    if (rect == nullptr) {
        w->update.Clear();
    } else {
        w->update.Subtract(*rect);
    }
    if (w->update.Empty()) {
        w->eraseBackground = false;
    }
    return true;
}

std::optional<RECT> WindowSystem::UpdateRect(HWND hwnd) const {
    Lock lock = Acquire();
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    if (w == nullptr) {
        return std::nullopt;
    }
    return w->update.Bounds();
}

bool WindowSystem::UpdateWindow(HWND hwnd) {
    Lock lock = Acquire();
    const Window* w = tree_.Find(hwnd);
    if (w == nullptr) {
        return false;
    }
    if (!w->update.Empty() && tree_.IsShown(w->id)) {
        SendLocked(lock, hwnd, WM_PAINT, 0, 0);
    }
    return true;
}

// The clip is the update region shifted to screen coordinates and cut to what is visible, while
// paintRect stays in client coordinates. The update region is cleared, so a second BeginPaint
// without new invalidation gets an empty session.
std::optional<PaintSession> WindowSystem::BeginPaint(HWND hwnd) {
    Lock lock = Acquire();
    Window* w = tree_.Find(hwnd);
    if (w == nullptr) {
        return std::nullopt;
    }
    PaintSession session;
    session.area.origin = tree_.ClientOrigin(w->id);
    session.area.clip = w->update;
    session.area.clip.Offset(session.area.origin.x, session.area.origin.y);
    session.area.clip.Intersect(tree_.VisibleRegion(w->id));
    session.paintRect = w->update.Bounds();
    session.erase = w->eraseBackground;
    w->update.Clear();
    w->eraseBackground = false;
    return session;
}

std::optional<PaintArea> WindowSystem::WindowPaintArea(HWND hwnd) const {
    Lock lock = Acquire();
    // A null handle means the whole screen, with its origin at (0,0).
    if (hwnd == nullptr) {
        return PaintArea{POINT{0, 0}, RectRegion(RECT{0, 0, WindowTree::kScreenWidth,
                                                      WindowTree::kScreenHeight})};
    }
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    if (w == nullptr) {
        return std::nullopt;
    }
    return PaintArea{tree_.ClientOrigin(w->id), tree_.VisibleRegion(w->id)};
}

}  // namespace device
