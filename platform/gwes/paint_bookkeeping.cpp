/*
 * Keeps each window's update region (client coordinates) and erase flag in step with the screen.
 * Screen invalidation clips the region to each window's visible part, moves it to that window's
 * client origin, hands the whole region to the desktop, and wakes waiters so a blocked thread can
 * go on to make WM_PAINT. BeginPaint turns the update region back into screen pixels clipped to
 * what is visible, then empties it. PaintCandidate picks which window of a thread gets WM_PAINT
 * next.
 */
#include "gwes/paint_bookkeeping.h"

namespace device {

RectRegion PaintBookkeeping::Exposed(WindowId id) const {
    // The recursion adds each child's exposure; Add keeps rectangles disjoint, so pixels of parent
    // and children that overlap count once.
    RectRegion region = tree_.VisibleRegion(id);
    if (const Window* w = tree_.Find(id)) {
        for (WindowId child : w->children) {
            region.Add(Exposed(child));
        }
    }
    return region;
}

void PaintBookkeeping::InvalidateScreen(const RectRegion& region) {
    if (region.Empty()) {
        return;
    }
    // The desktop is handed the full region after the loop, whatever the windows took.
    for (WindowId id : tree_.AllInTreeOrder()) {
        RectRegion mine = tree_.VisibleRegion(id);
        mine.Intersect(region);
        if (mine.Empty()) {
            continue;
        }
        POINT origin = tree_.ClientOrigin(id);
        // Screen to client: a window whose client origin is (50, 20) gets screen pixel (60, 25) as
        // (10, 5).
        mine.Offset(-origin.x, -origin.y);
        Window& w = *tree_.Find(id);
        w.update.Add(mine);
        w.eraseBackground = true;
    }
    desktop_.Invalidate(region);
    host_.WakeWaiters();
}

void PaintBookkeeping::InvalidateDifference(const RectRegion& before, const RectRegion& after) {
    // Pixels shown before but not after, plus those shown after but not before; pixels in both
    // stay valid.
    RectRegion gone = before;
    gone.Subtract(after);
    RectRegion added = after;
    added.Subtract(before);
    gone.Add(added);
    InvalidateScreen(gone);
}

bool PaintBookkeeping::InvalidateWindow(HWND hwnd, const RECT* rect, bool erase) {
    Window* w = tree_.Find(hwnd);
    if (w == nullptr) {
        return false;
    }
    // The client area is taken as the window's full size from (0, 0); a rectangle given by the
    // caller is clipped to it.
    RECT client{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    w->update.Add(rect == nullptr ? client : RectIntersection(*rect, client));
    // Erase is sticky: a later invalidate without erase keeps a pending erase.
    w->eraseBackground = w->eraseBackground || erase;
    host_.WakeWaiters();
    return true;
}

bool PaintBookkeeping::ValidateWindow(HWND hwnd, const RECT* rect) {
    Window* w = tree_.Find(hwnd);
    if (w == nullptr) {
        return false;
    }
    if (rect == nullptr) {
        w->update.Clear();
    } else {
        w->update.Subtract(*rect);
    }
    // Erase is dropped only when nothing is left to paint.
    if (w->update.Empty()) {
        w->eraseBackground = false;
    }
    return true;
}

std::optional<RECT> PaintBookkeeping::UpdateRect(HWND hwnd) const {
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    if (w == nullptr) {
        return std::nullopt;
    }
    return w->update.Bounds();
}

std::optional<PaintSession> PaintBookkeeping::BeginPaint(HWND hwnd) {
    Window* w = tree_.Find(hwnd);
    if (w == nullptr) {
        return std::nullopt;
    }
    PaintSession session;
    session.area.origin = tree_.ClientOrigin(w->id);
    session.area.clip = w->update;
    // The update region is in client coordinates, so it is moved to the screen before it is
    // clipped against the visible region.
    session.area.clip.Offset(session.area.origin.x, session.area.origin.y);
    session.area.clip.Intersect(tree_.VisibleRegion(w->id));
    session.paintRect = w->update.Bounds();
    session.erase = w->eraseBackground;
    // Clearing here makes the window valid, so PaintCandidate passes it by until it is invalidated
    // again.
    w->update.Clear();
    w->eraseBackground = false;
    return session;
}

std::optional<PaintArea> PaintBookkeeping::WindowPaintArea(HWND hwnd) const {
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

WindowId PaintBookkeeping::PaintCandidate(ThreadId thread, const MessageFilter& filter) const {
    // Tree order decides which invalid window of the thread is painted first; 0 means none
    // qualifies.
    for (WindowId id : tree_.AllInTreeOrder()) {
        const Window& w = *tree_.Find(id);
        if (w.thread == thread && !w.update.Empty() && !w.destroying &&
            filter.Matches(HandleOfWindow(id), WM_PAINT) && tree_.IsShown(id)) {
            return id;
        }
    }
    return 0;
}

}  // namespace device
