/*
 * Keeps the desktop's dirty pixels, clipped to what the desktop shows, and hands them to a painter
 * that runs with the table lock released; pixels it fails to paint stay dirty.
 */
#include "gwes/desktop_painting.h"

#include <utility>

namespace device {

DesktopPainting::DesktopPainting(const WindowTree& tree)
    : tree_(tree), dirty_(RECT{0, 0, WindowTree::kScreenWidth, WindowTree::kScreenHeight}) {}

void DesktopPainting::SetPainter(Painter painter, bool followsForeground, WindowId foreground) {
    painter_ = std::move(painter);
    followsForeground_ = followsForeground;
    paintedForeground_ = foreground;
}

void DesktopPainting::Invalidate(const RectRegion& region) {
    RectRegion desktop = tree_.DesktopRegion();
    desktop.Intersect(region);
    dirty_.Add(desktop);
}

void DesktopPainting::WindowGone(HWND hwnd) {
    if (windowGone_) {
        RectRegion look = windowGone_(hwnd);
        look.Intersect(tree_.DesktopRegion());
        dirty_.Add(look);
    }
}

void DesktopPainting::Paint(GwesLock& lock, WindowId foreground) {
    if (!painter_ || painting_) {
        return;
    }
    // A new foreground window makes every desktop pixel dirty when the look follows it.
    if (followsForeground_ && paintedForeground_ != foreground) {
        paintedForeground_ = foreground;
        dirty_.Add(tree_.DesktopRegion());
    }
    if (dirty_.Empty()) {
        return;
    }
    painting_ = true;
    // The set is copied and cleared before unlocking, so pixels dirtied while the painter runs
    // collect for the next Paint. The painter is copied too, so a SetPainter meanwhile does not
    // replace the running one.
    RectRegion dirty = dirty_;
    dirty_.Clear();
    Painter painter = painter_;
    lock.unlock();
    const bool painted = painter(dirty);
    lock.lock();
    painting_ = false;
    if (!painted) {
        // Unpainted pixels join whatever was dirtied meanwhile.
        dirty_.Add(dirty);
    }
}

}  // namespace device
