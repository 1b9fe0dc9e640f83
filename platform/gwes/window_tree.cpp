/*
 * Keeps every window in one map keyed by id and holds z-order as ordered id lists, front first:
 * `topLevel_` for windows whose parent is 0, and each parent's `children`. Add assigns the id and
 * puts the window in its list through PlaceInZOrder, which keeps topmost windows in a leading
 * band. Each window's rect is relative to its parent's client area, so geometry walks parent links
 * adding offsets. VisibleRegion, DesktopRegion and HitTest combine that geometry with the sibling
 * order and the windows' own visible flags.
 */
#include "gwes/window_tree.h"

#include <algorithm>

namespace device {

namespace {

// Every visible region is clipped to this rectangle, and the desktop region starts from it.
const RECT kScreen{0, 0, WindowTree::kScreenWidth, WindowTree::kScreenHeight};

}  // namespace

WindowId WindowTree::Add(Window window) {
    // Ids only count up from `nextId_`, so an id removed here is not handed out again by Add.
    WindowId id = nextId_++;
    window.id = id;
    windows_.emplace(id, std::move(window));
    // The parent must already be in the map, since SiblingsOf looks it up with at(), which throws
    // when it is missing.
    PlaceInZOrder(id, HWND_TOP);
    return id;
}

void WindowTree::Remove(WindowId id) {
    auto it = windows_.find(id);
    if (it == windows_.end()) {
        return;
    }
    // Only the window's own entry in its parent's list (or topLevel_) is unlinked, so its children
    // must be removed first: their later lookups of this parent go through at().
    std::vector<WindowId>& siblings = SiblingsOf(it->second);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
    // Windows owned by this one are left with owner 0 rather than an id that no longer resolves.
    for (auto& [otherId, other] : windows_) {
        if (other.owner == id) {
            other.owner = 0;
        }
    }
    windows_.erase(it);
}

Window* WindowTree::Find(WindowId id) {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

const Window* WindowTree::Find(WindowId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

const std::vector<WindowId>& WindowTree::Siblings(const Window& window) const {
    if (window.parent == 0) {
        return topLevel_;
    }
    return windows_.at(window.parent).children;
}

std::vector<WindowId>& WindowTree::SiblingsOf(const Window& window) {
    if (window.parent == 0) {
        return topLevel_;
    }
    return windows_.at(window.parent).children;
}

// Breadth-first: the vector grows while it is walked, so the loop indexes it, because insert would
// invalidate iterators. With top-level A, B and a child C of A, the result is A, B, C.
std::vector<WindowId> WindowTree::AllInTreeOrder() const {
    std::vector<WindowId> order(topLevel_.begin(), topLevel_.end());
    for (size_t i = 0; i < order.size(); ++i) {
        const Window& w = windows_.at(order[i]);
        order.insert(order.end(), w.children.begin(), w.children.end());
    }
    return order;
}

// A breadth-first list reversed puts every descendant before its ancestors. For X with children Y
// and Z, the list X, Y, Z becomes Z, Y, X, an order in which each window can be removed once it is
// childless.
std::vector<WindowId> WindowTree::SubtreeChildrenFirst(WindowId id) const {
    std::vector<WindowId> order{id};
    for (size_t i = 0; i < order.size(); ++i) {
        const Window& w = windows_.at(order[i]);
        order.insert(order.end(), w.children.begin(), w.children.end());
    }
    std::reverse(order.begin(), order.end());
    return order;
}

// Gives 0 when the window or any ancestor on the way is missing.
WindowId WindowTree::TopLevelAncestor(WindowId id) const {
    const Window* w = Find(id);
    while (w != nullptr && w->parent != 0) {
        w = Find(w->parent);
    }
    return w == nullptr ? 0 : w->id;
}

void WindowTree::PlaceInZOrder(WindowId id, HWND after) {
    Window& window = windows_.at(id);
    std::vector<WindowId>& siblings = SiblingsOf(window);
    // The window is taken out first, so the band scan and the anchor search never meet it; naming
    // the window itself as `after` then places it at the front of its band.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
    // Only top-level windows gain or lose WS_EX_TOPMOST. For a child, HWND_TOPMOST and
    // HWND_NOTOPMOST just mean HWND_TOP.
    if (!window.IsChild()) {
        if (after == HWND_TOPMOST) {
            window.exStyle |= WS_EX_TOPMOST;
            after = HWND_TOP;
        } else if (after == HWND_NOTOPMOST) {
            window.exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
            after = HWND_TOP;
        }
    } else if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        after = HWND_TOP;
    }
    // The window's band: topmost top-level windows stay above the others.
    const bool topmost = window.IsTopmost();
    // A non-topmost window's band starts after the leading topmost ones, and a band ends at the
    // first sibling whose flag differs. With siblings T1, T2, N1 (the T windows topmost), a
    // non-topmost window sent to HWND_BOTTOM gets bandBegin at N1 and bandEnd at the end, so it
    // lands after N1.
    auto bandBegin = siblings.begin();
    while (bandBegin != siblings.end() && !topmost && windows_.at(*bandBegin).IsTopmost()) {
        ++bandBegin;
    }
    auto bandEnd = bandBegin;
    while (bandEnd != siblings.end() && windows_.at(*bandEnd).IsTopmost() == topmost) {
        ++bandEnd;
    }
    auto position = bandBegin;
    if (after == HWND_BOTTOM) {
        position = bandEnd;
    } else if (after != HWND_TOP) {
        // An anchor that is not in the band, or a handle matching no window, gives the front of
        // the band. Otherwise the window goes directly behind the anchor.
        auto anchor = std::find(bandBegin, bandEnd, WindowOfHandle(after));
        position = anchor == bandEnd ? bandBegin : anchor + 1;
    }
    siblings.insert(position, id);
}

// A missing ancestor counts as hidden.
bool WindowTree::IsShown(WindowId id) const {
    const Window* w = Find(id);
    while (w != nullptr) {
        if (!w->IsVisibleFlag()) {
            return false;
        }
        if (w->parent == 0) {
            return true;
        }
        w = Find(w->parent);
    }
    return false;
}

// Adds the left/top of the window and of each ancestor. A parent at (10,20) with a child at left
// 5, top 7 gives the child an origin of (15,27).
POINT WindowTree::ClientOrigin(WindowId id) const {
    POINT origin{0, 0};
    for (const Window* w = Find(id); w != nullptr; w = Find(w->parent)) {
        origin.x += w->rect.left;
        origin.y += w->rect.top;
    }
    return origin;
}

// A missing window gives an empty rect. Otherwise the window's own size is moved to its screen
// origin.
RECT WindowTree::ScreenRect(WindowId id) const {
    const Window* w = Find(id);
    if (w == nullptr) {
        return RECT{0, 0, 0, 0};
    }
    POINT origin = ClientOrigin(id);
    return RECT{origin.x, origin.y, origin.x + (w->rect.right - w->rect.left),
                origin.y + (w->rect.bottom - w->rect.top)};
}

RectRegion WindowTree::VisibleRegion(WindowId id) const {
    if (!IsShown(id)) {
        return RectRegion();
    }
    // Starts from the window's on-screen area and cuts out its visible children. Their own flags
    // suffice, since the window itself is already known to be shown.
    RectRegion region(RectIntersection(ScreenRect(id), kScreen));
    for (WindowId childId : windows_.at(id).children) {
        if (windows_.at(childId).IsVisibleFlag()) {
            region.Subtract(ScreenRect(childId));
        }
    }
    // At each level up, the region is clipped to the parent's rect and loses the visible siblings
    // in front. Siblings are listed front first, so those before `w` lie above it.
    for (const Window* w = Find(id); w != nullptr; w = Find(w->parent)) {
        if (w->parent != 0) {
            region.Intersect(ScreenRect(w->parent));
        }
        for (WindowId above : Siblings(*w)) {
            if (above == w->id) {
                break;
            }
            if (windows_.at(above).IsVisibleFlag()) {
                region.Subtract(ScreenRect(above));
            }
        }
    }
    return region;
}

RectRegion WindowTree::DesktopRegion() const {
    RectRegion region(kScreen);
    // Only top-level windows are subtracted, each by its full rect.
    for (WindowId id : topLevel_) {
        if (windows_.at(id).IsVisibleFlag()) {
            region.Subtract(ScreenRect(id));
        }
    }
    return region;
}

// Descends one level at a time: at each level the frontmost visible window containing the point
// wins, and its children are searched next. The search stops when none of them contains the point,
// so `found` is the deepest hit, or 0 when no top-level window contains it.
WindowId WindowTree::HitTest(LONG x, LONG y) const {
    const std::vector<WindowId>* level = &topLevel_;
    WindowId found = 0;
    bool descended = true;
    while (descended) {
        descended = false;
        for (WindowId id : *level) {
            const Window& w = windows_.at(id);
            if (w.IsVisibleFlag() && RectContains(ScreenRect(id), x, y)) {
                found = id;
                level = &w.children;
                descended = true;
                break;
            }
        }
    }
    return found;
}

}  // namespace device
