#include "gwes/window_lifecycle.h"

#include <algorithm>
#include <vector>

namespace device {

namespace {

// Where a top-level window made with CW_USEDEFAULT goes: the screen below the
// taskbar's 26 rows.
constexpr RECT kDefaultTopLevel{0, 26, WindowTree::kScreenWidth, WindowTree::kScreenHeight};

bool Activates(int command) {
    return command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_RESTORE ||
           command == SW_SHOWDEFAULT;
}

}  // namespace

HWND WindowLifecycle::Create(GwesLock& lock, DWORD exStyle, LPCWSTR className, LPCWSTR title,
                             DWORD style, int x, int y, int width, int height, HWND parent,
                             HMENU menu, HINSTANCE instance, LPVOID param) {
    std::optional<WindowClass> cls = c_.classes.Find(c_.host.CurrentProcess(), className);
    if (!cls) {
        return nullptr;
    }
    Window window;
    window.process = c_.host.CurrentProcess();
    window.thread = c_.host.CurrentThread();
    window.instance = instance;
    window.className = cls->name;
    window.classStyle = cls->style;
    window.background = cls->background;
    window.proc = cls->proc;
    window.title = title == nullptr ? u"" : title;
    window.style = style & ~static_cast<DWORD>(WS_VISIBLE);
    window.exStyle = exStyle;
    if ((style & WS_CHILD) != 0) {
        const Window* parentWindow = c_.tree.Find(parent);
        if (parentWindow == nullptr) {
            return nullptr;
        }
        window.parent = parentWindow->id;
        window.controlId = reinterpret_cast<LONG_PTR>(menu);
        window.exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
    } else if (parent != nullptr) {
        window.owner = c_.tree.TopLevelAncestor(WindowOfHandle(parent));
    }
    const bool topLevel = window.parent == 0;
    if (x == CW_USEDEFAULT) {
        x = topLevel ? kDefaultTopLevel.left : 0;
        y = topLevel ? kDefaultTopLevel.top : 0;
    }
    if (width == CW_USEDEFAULT) {
        width = topLevel ? kDefaultTopLevel.right - x : 0;
        height = topLevel ? kDefaultTopLevel.bottom - y : 0;
    }
    window.rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    WindowId id = c_.tree.Add(std::move(window));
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
        c_.delivery.CallWindow(lock, hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
    if (created == -1) {
        Destroy(lock, hwnd);
        return nullptr;
    }
    if ((style & WS_VISIBLE) != 0 && c_.tree.Find(hwnd) != nullptr) {
        Show(lock, hwnd, SW_SHOW);
    }
    return c_.tree.Find(hwnd) != nullptr ? hwnd : nullptr;
}

bool WindowLifecycle::Destroy(GwesLock& lock, HWND hwnd) {
    Window* window = c_.tree.Find(hwnd);
    if (window == nullptr) {
        return false;
    }
    if (window->destroying) {
        return true;
    }
    const WindowId root = window->id;
    std::vector<WindowId> doomed = c_.tree.SubtreeChildrenFirst(root);
    for (WindowId id : doomed) {
        c_.tree.Find(id)->destroying = true;
    }
    for (WindowId id : doomed) {
        if (c_.tree.Find(id) != nullptr) {
            c_.delivery.Send(lock, HandleOfWindow(id), WM_DESTROY, 0, 0);
        }
    }
    if (c_.tree.Find(root) == nullptr) {
        return true;
    }
    RectRegion uncovered = c_.paint.Exposed(root);
    RemoveSubtree(root);
    c_.activation.PickNewForeground();
    c_.paint.InvalidateScreen(uncovered);
    c_.host.WakeWaiters();
    PaintDesktop(lock);
    return true;
}

bool WindowLifecycle::Show(GwesLock& lock, HWND hwnd, int command) {
    Window* window = c_.tree.Find(hwnd);
    if (window == nullptr) {
        return false;
    }
    const bool wasVisible = window->IsVisibleFlag();
    const WindowId id = window->id;
    RectRegion before = c_.paint.Exposed(id);
    if (command == SW_HIDE) {
        window->style &= ~static_cast<DWORD>(WS_VISIBLE);
        c_.activation.PickNewForeground();
    } else {
        window->style |= WS_VISIBLE;
        if (window->parent == 0 && Activates(command) && !window->NeverActive()) {
            c_.activation.Activate(id);
        }
    }
    c_.paint.InvalidateDifference(before, c_.paint.Exposed(id));
    c_.host.WakeWaiters();
    PaintDesktop(lock);
    return wasVisible;
}

bool WindowLifecycle::SetPosition(GwesLock& lock, HWND hwnd, HWND after, int x, int y, int cx,
                                  int cy, UINT flags) {
    Window* window = c_.tree.Find(hwnd);
    if (window == nullptr) {
        return false;
    }
    const WindowId id = window->id;
    RectRegion before = c_.paint.Exposed(id);
    const LONG oldWidth = window->rect.right - window->rect.left;
    const LONG oldHeight = window->rect.bottom - window->rect.top;
    RECT rect = window->rect;
    if ((flags & SWP_NOMOVE) == 0) {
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
        c_.tree.PlaceInZOrder(id, after);
    }
    RectRegion now = c_.paint.Exposed(id);
    if ((moved || resized) && (flags & SWP_NOREDRAW) == 0) {
        before.Add(now);
        c_.paint.InvalidateScreen(before);
    } else {
        c_.paint.InvalidateDifference(before, now);
    }
    c_.activation.PickNewForeground();
    c_.host.WakeWaiters();
    if (resized) {
        c_.delivery.Send(lock, hwnd, WM_SIZE, 0,
                         MAKELPARAM(rect.right - rect.left, rect.bottom - rect.top));
    }
    PaintDesktop(lock);
    return true;
}

bool WindowLifecycle::Enable(GwesLock& lock, HWND hwnd, bool enable) {
    Window* w = c_.tree.Find(hwnd);
    if (w == nullptr) {
        return false;
    }
    const bool wasDisabled = !w->IsEnabled();
    if (enable) {
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
    } else {
        w->style |= WS_DISABLED;
        c_.activation.DropCapture(w->id);
    }
    if (wasDisabled == enable) {
        c_.delivery.Send(lock, hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    return wasDisabled;
}

void WindowLifecycle::ThreadEnded(GwesLock& lock, ThreadId thread) {
    RectRegion uncovered;
    for (WindowId id : c_.tree.AllInTreeOrder()) {
        const Window* w = c_.tree.Find(id);
        if (w == nullptr || w->thread != thread) {
            continue;
        }
        uncovered.Add(c_.paint.Exposed(id));
        RemoveSubtree(id);
    }
    c_.queues.ThreadEnded(thread);
    c_.activation.PickNewForeground();
    c_.paint.InvalidateScreen(uncovered);
    c_.host.WakeWaiters();
    PaintDesktop(lock);
}

void WindowLifecycle::PaintDesktop(GwesLock& lock) {
    c_.desktop.Paint(lock, c_.activation.Foreground());
}

void WindowLifecycle::RemoveSubtree(WindowId root) {
    for (WindowId id : c_.tree.SubtreeChildrenFirst(root)) {
        const HWND hwnd = HandleOfWindow(id);
        c_.queues.ForgetWindow(hwnd);
        c_.activation.Forget(id);
        c_.desktop.WindowGone(hwnd);
        c_.tree.Remove(id);
    }
}

}  // namespace device
