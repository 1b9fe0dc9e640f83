/*
 * Keeps the ids of the foreground, focus and capture windows and moves them as windows are raised,
 * focused, captured or removed. Activate raises through the tree's z-order and invalidates only
 * what the raise newly exposes. SetFocus sends WM_KILLFOCUS, then WM_SETFOCUS, through message
 * delivery. PickNewForeground and Forget repair the ids after a window hides or goes.
 */
#include "gwes/window_activation.h"

#include <vector>

namespace device {

void WindowActivation::Activate(WindowId topLevel) {
    // Exposure is measured before and after the raise, so only the pixels the raise newly uncovers
    // are invalidated, not the whole window.
    RectRegion before = paint_.Exposed(topLevel);
    tree_.PlaceInZOrder(topLevel, HWND_TOP);
    paint_.InvalidateDifference(before, paint_.Exposed(topLevel));
    // Activating the window that is already the foreground leaves the focus where it is, for
    // example on one of its child controls.
    if (foreground_ != topLevel) {
        foreground_ = topLevel;
        focus_ = topLevel;
    }
}

bool WindowActivation::SetForeground(HWND hwnd) {
    const bool withOwned = HandleHasLowBit(hwnd);
    WindowId id = tree_.TopLevelAncestor(WindowOfHandle(hwnd));
    if (id == 0) {
        return false;
    }
    Activate(id);
    if (withOwned) {
        // Owned windows stay above their owner; the foremost becomes the
        // foreground window. Walk back to front so their order is kept.
        std::vector<WindowId> owned;
        for (WindowId other : tree_.TopLevel()) {
            if (tree_.Find(other)->owner == id) {
                owned.push_back(other);
            }
        }
        // Each Activate puts its window on top, so going in reverse TopLevel order keeps the owned
        // windows' relative order above the owner.
        for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
            Activate(*it);
        }
    }
    host_.WakeWaiters();
    return true;
}

void WindowActivation::PickNewForeground() {
    // A foreground window that still shows is kept. Otherwise the first shown window in TopLevel
    // order that is not NeverActive takes its place, or none does.
    if (foreground_ != 0 && tree_.IsShown(foreground_)) {
        return;
    }
    foreground_ = 0;
    for (WindowId id : tree_.TopLevel()) {
        if (tree_.IsShown(id) && !tree_.Find(id)->NeverActive()) {
            foreground_ = id;
            return;
        }
    }
}

HWND WindowActivation::SetFocus(GwesLock& lock, HWND hwnd) {
    WindowId previous = focus_;
    if (hwnd == nullptr) {
        focus_ = 0;
    } else if (const Window* w = tree_.Find(hwnd)) {
        focus_ = w->id;
    } else {
        return nullptr;
    }
    // The window that loses the focus hears of it first (a caret goes), then
    // the one that gains it.
    const HWND before = HandleOrNull(previous);
    // Setting the focus to the window that already has it sends nothing, but still returns that
    // window.
    if (previous != focus_) {
        const HWND after = HandleOrNull(focus_);
        if (before != nullptr) {
            delivery_.Send(lock, before, WM_KILLFOCUS, reinterpret_cast<WPARAM>(after), 0);
        }
        if (after != nullptr) {
            delivery_.Send(lock, after, WM_SETFOCUS, reinterpret_cast<WPARAM>(before), 0);
        }
    }
    return before;
}

HWND WindowActivation::SetCapture(HWND hwnd) {
    WindowId previous = capture_;
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    // An unknown or null handle clears the capture rather than failing.
    capture_ = w == nullptr ? 0 : w->id;
    return HandleOrNull(previous);
}

void WindowActivation::DropCapture(WindowId id) {
    if (capture_ == id) {
        capture_ = 0;
    }
}

void WindowActivation::Forget(WindowId id) {
    if (capture_ == id) {
        capture_ = 0;
    }
    if (focus_ == id) {
        focus_ = 0;
    }
    if (foreground_ == id) {
        foreground_ = 0;
    }
}

}  // namespace device
