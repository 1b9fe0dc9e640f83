/*
 * Carries out window creation, destruction, showing, moving, enabling and thread teardown through
 * the collaborators passed in. Each change measures what the window exposes before and after and
 * invalidates the difference or the union. It then repairs the foreground with PickNewForeground,
 * wakes waiting threads and repaints the desktop. Messages go out after the tree is updated. A
 * send runs window procedures that may destroy windows, so the tree is looked up again after it.
 */
#include "gwes/window_lifecycle.h"

#include <algorithm>
#include <vector>

namespace device {

namespace {

// Where a top-level window made with CW_USEDEFAULT goes: the screen below the
// taskbar's 26 rows.
constexpr RECT kDefaultTopLevel{0, 26, WindowTree::kScreenWidth, WindowTree::kScreenHeight};

// Only these show commands make a top-level window the foreground; any other command except
// SW_HIDE just sets WS_VISIBLE.
bool Activates(int command) {
    return command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_RESTORE ||
           command == SW_SHOWDEFAULT;
}

}  // namespace

HWND WindowLifecycle::Create(GwesLock& lock, DWORD exStyle, LPCWSTR className, LPCWSTR title,
                             DWORD style, int x, int y, int width, int height, HWND parent,
                             HMENU menu, HINSTANCE instance, LPVOID param) {
    std::optional<WindowClass> cls = parts_.classes.Find(parts_.host.CurrentProcess(), className);
    if (!cls) {
        return nullptr;
    }
    Window window;
    window.process = parts_.host.CurrentProcess();
    window.thread = parts_.host.CurrentThread();
    window.instance = instance;
    window.className = cls->name;
    window.classStyle = cls->style;
    window.background = cls->background;
    window.proc = cls->proc;
    window.title = title == nullptr ? u"" : title;
    // WS_VISIBLE is held back until WM_CREATE succeeds, then applied through Show, so the window
    // is painted and may be activated.
    window.style = style & ~static_cast<DWORD>(WS_VISIBLE);
    window.exStyle = exStyle;
    if ((style & WS_CHILD) != 0) {
        const Window* parentWindow = parts_.tree.Find(parent);
        if (parentWindow == nullptr) {
            return nullptr;
        }
        window.parent = parentWindow->id;
        // For a child, the menu argument carries the control id, which GWL_ID and DialogItem later
        // read.
        window.controlId = reinterpret_cast<LONG_PTR>(menu);
        // Only a top-level window can be topmost.
        window.exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
    } else if (parent != nullptr) {
        // For a non-child, the parent argument names its owner, reduced to that window's top-level
        // ancestor.
        window.owner = parts_.tree.TopLevelAncestor(WindowOfHandle(parent));
    }
    const bool topLevel = window.parent == 0;
    // CW_USEDEFAULT in x also replaces y: a top-level window starts at (0, 26), a child at (0, 0).
    if (x == CW_USEDEFAULT) {
        x = topLevel ? kDefaultTopLevel.left : 0;
        y = topLevel ? kDefaultTopLevel.top : 0;
    }
    if (width == CW_USEDEFAULT) {
        // The default size reaches the screen's right and bottom edges from the chosen position.
        // For example, x = 0 and y = 26 give width kScreenWidth and height kScreenHeight - 26. A
        // child gets 0 by 0.
        width = topLevel ? kDefaultTopLevel.right - x : 0;
        height = topLevel ? kDefaultTopLevel.bottom - y : 0;
    }
    // Negative sizes become 0 in the stored rectangle, while the CREATESTRUCT below receives them
    // as passed.
    window.rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    // The window joins the tree before WM_CREATE, so its procedure can already use the handle.
    WindowId id = parts_.tree.Add(std::move(window));
    HWND hwnd = HandleOfWindow(id);

    CREATESTRUCTW create{};
    create.lpCreateParams = param;
    create.hInstance = instance;
    create.hMenu = menu;
    create.hwndParent = parent;
    create.x = x;
    create.y = y;
    create.cx = width;
    create.cy = height;
    create.style = static_cast<LONG>(style);
    create.lpszName = title;
    create.lpszClass = className;
    create.dwExStyle = exStyle;
    LRESULT created =
        parts_.delivery.CallWindow(lock, hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
    // A result of -1 from WM_CREATE aborts creation: the window goes through Destroy, with its
    // WM_DESTROY, and null is returned.
    if (created == -1) {
        Destroy(lock, hwnd);
        return nullptr;
    }
    // The procedure may have destroyed the window during WM_CREATE; in that case it is not shown,
    // and the final check returns null.
    if ((style & WS_VISIBLE) != 0 && parts_.tree.Find(hwnd) != nullptr) {
        Show(lock, hwnd, SW_SHOW);
    }
    return parts_.tree.Find(hwnd) != nullptr ? hwnd : nullptr;
}

bool WindowLifecycle::Destroy(GwesLock& lock, HWND hwnd) {
    Window* window = parts_.tree.Find(hwnd);
    if (window == nullptr) {
        return false;
    }
    // A Destroy reached again from a WM_DESTROY handler returns at once instead of sending the
    // messages a second time.
    if (window->destroying) {
        return true;
    }
    const WindowId root = window->id;
    // Every window in the subtree is marked before any message goes out. Nested Destroy calls on
    // them then return early, and FindWindow skips them.
    std::vector<WindowId> doomed = parts_.tree.SubtreeChildrenFirst(root);
    for (WindowId id : doomed) {
        parts_.tree.Find(id)->destroying = true;
    }
    for (WindowId id : doomed) {
        // Each send may run code that removes windows, so every window is looked up again before
        // its WM_DESTROY.
        if (parts_.tree.Find(id) != nullptr) {
            parts_.delivery.Send(lock, HandleOfWindow(id), WM_DESTROY, 0, 0);
        }
    }
    // If a handler already took the root out of the tree, nothing is left to remove or repaint
    // here.
    if (parts_.tree.Find(root) == nullptr) {
        return true;
    }
    // Exposure is taken before removal, so the pixels the subtree covered can be repainted once it
    // is gone.
    RectRegion uncovered = parts_.paint.Exposed(root);
    RemoveSubtree(root);
    parts_.activation.PickNewForeground();
    parts_.paint.InvalidateScreen(uncovered);
    parts_.host.WakeWaiters();
    PaintDesktop(lock);
    return true;
}

bool WindowLifecycle::Show(GwesLock& lock, HWND hwnd, int command) {
    Window* window = parts_.tree.Find(hwnd);
    if (window == nullptr) {
        return false;
    }
    const bool wasVisible = window->IsVisibleFlag();
    const WindowId id = window->id;
    RectRegion before = parts_.paint.Exposed(id);
    if (command == SW_HIDE) {
        window->style &= ~static_cast<DWORD>(WS_VISIBLE);
        parts_.activation.PickNewForeground();
    } else {
        window->style |= WS_VISIBLE;
        if (window->parent == 0 && Activates(command) && !window->NeverActive()) {
            parts_.activation.Activate(id);
        }
    }
    // Only the difference between the old and new exposure is invalidated.
    parts_.paint.InvalidateDifference(before, parts_.paint.Exposed(id));
    parts_.host.WakeWaiters();
    PaintDesktop(lock);
    return wasVisible;
}

bool WindowLifecycle::SetPosition(GwesLock& lock, HWND hwnd, HWND after, int x, int y, int cx,
                                  int cy, UINT flags) {
    Window* window = parts_.tree.Find(hwnd);
    if (window == nullptr) {
        return false;
    }
    const WindowId id = window->id;
    RectRegion before = parts_.paint.Exposed(id);
    const LONG oldWidth = window->rect.right - window->rect.left;
    const LONG oldHeight = window->rect.bottom - window->rect.top;
    RECT rect = window->rect;
    if ((flags & SWP_NOMOVE) == 0) {
        // A move keeps the old size; for example, {10,10,110,60} moved to (0,0) becomes
        // {0,0,100,50}. The size step below then replaces the width and height unless SWP_NOSIZE
        // is set.
        rect = RECT{x, y, x + oldWidth, y + oldHeight};
    }
    if ((flags & SWP_NOSIZE) == 0) {
        rect.right = rect.left + std::max(cx, 0);
        rect.bottom = rect.top + std::max(cy, 0);
    }
    const bool moved = rect.left != window->rect.left || rect.top != window->rect.top;
    const bool resized =
        (rect.right - rect.left) != oldWidth || (rect.bottom - rect.top) != oldHeight;
    window->rect = rect;
    if ((flags & SWP_SHOWWINDOW) != 0) {
        window->style |= WS_VISIBLE;
    }
    if ((flags & SWP_HIDEWINDOW) != 0) {
        window->style &= ~static_cast<DWORD>(WS_VISIBLE);
    }
    if ((flags & SWP_NOZORDER) == 0) {
        parts_.tree.PlaceInZOrder(id, after);
    }
    RectRegion now = parts_.paint.Exposed(id);
    // A move or resize invalidates, in screen terms, the union of the old and new exposure: both
    // the old spot and the new spot of a moved window. With SWP_NOREDRAW, or a pure show, hide or
    // z-order change, only the difference is invalidated.
    if ((moved || resized) && (flags & SWP_NOREDRAW) == 0) {
        before.Add(now);
        parts_.paint.InvalidateScreen(before);
    } else {
        parts_.paint.InvalidateDifference(before, now);
    }
    parts_.activation.PickNewForeground();
    parts_.host.WakeWaiters();
    if (resized) {
        // WM_SIZE goes out after the tree and foreground are settled. Its lParam carries the new
        // width in the low word and the new height in the high word.
        parts_.delivery.Send(lock, hwnd, WM_SIZE, 0,
                             MAKELPARAM(rect.right - rect.left, rect.bottom - rect.top));
    }
    PaintDesktop(lock);
    return true;
}

bool WindowLifecycle::Enable(GwesLock& lock, HWND hwnd, bool enable) {
    Window* w = parts_.tree.Find(hwnd);
    if (w == nullptr) {
        return false;
    }
    const bool wasDisabled = !w->IsEnabled();
    if (enable) {
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
    } else {
        w->style |= WS_DISABLED;
        parts_.activation.DropCapture(w->id);
    }
    // WM_ENABLE is sent only when the state actually changes.
    if (wasDisabled == enable) {
        parts_.delivery.Send(lock, hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    return wasDisabled;
}

void WindowLifecycle::ThreadEnded(GwesLock& lock, ThreadId thread) {
    RectRegion uncovered;
    // A window already removed as a descendant of an earlier match fails the lookup and is
    // skipped.
    for (WindowId id : parts_.tree.AllInTreeOrder()) {
        const Window* w = parts_.tree.Find(id);
        if (w == nullptr || w->thread != thread) {
            continue;
        }
        // The exposure of every removed subtree is gathered into one region and invalidated once,
        // after the loop.
        uncovered.Add(parts_.paint.Exposed(id));
        RemoveSubtree(id);
    }
    parts_.queues.ThreadEnded(thread);
    parts_.activation.PickNewForeground();
    parts_.paint.InvalidateScreen(uncovered);
    parts_.host.WakeWaiters();
    PaintDesktop(lock);
}

void WindowLifecycle::PaintDesktop(GwesLock& lock) {
    parts_.desktop.Paint(lock, parts_.activation.Foreground());
}

void WindowLifecycle::RemoveSubtree(WindowId root) {
    // Children come before their parents, so each window is removed after its descendants. The
    // queues, activation and desktop hear of every window in the subtree.
    for (WindowId id : parts_.tree.SubtreeChildrenFirst(root)) {
        const HWND hwnd = HandleOfWindow(id);
        parts_.queues.ForgetWindow(hwnd);
        parts_.activation.Forget(id);
        parts_.desktop.WindowGone(hwnd);
        parts_.tree.Remove(id);
    }
}

}  // namespace device
