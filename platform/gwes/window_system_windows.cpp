// Window classes, creation and destruction, geometry, z-order, properties,
// activation and capture.
#include <algorithm>

#include "base/letter_case.h"
#include "gwes/window_system.h"

namespace device {

namespace {

// Where a top-level window made with CW_USEDEFAULT goes: the screen below the
// taskbar's 26 rows.
constexpr RECT kDefaultTopLevel{0, 26, WindowTree::kScreenWidth, WindowTree::kScreenHeight};

// Only these show commands bring a top-level window to the front; any other non-hide command just
// sets it visible.
bool Activates(int command) {
    return command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_RESTORE ||
           command == SW_SHOWDEFAULT;
}

}  // namespace

// A class belongs to the calling process; with no current process (0), nothing is registered and 0
// is returned.
ATOM WindowSystem::RegisterClass(const WNDCLASSW& description) {
    Lock lock = Acquire();
    const ProcessId process = host_.CurrentProcess();
    if (process == 0) {
        return 0;
    }
    host_.Track(0, process);
    return classes_.Register(process, description);
}

// System classes are registered under process 0.
ATOM WindowSystem::RegisterSystemClass(const WNDCLASSW& description) {
    Lock lock = Acquire();
    return classes_.Register(0, description);
}

// A process can remove only a class registered under its own id.
bool WindowSystem::UnregisterClass(LPCWSTR name) {
    Lock lock = Acquire();
    ProcessId process = host_.CurrentProcess();
    return process != 0 && classes_.Unregister(process, name);
}

// The class is looked up for the calling process. WS_VISIBLE is stripped, so the window stays
// hidden through WM_CREATE and becomes visible only through the ShowWindow call after it. A child
// needs an existing parent, takes menu as its control id and loses WS_EX_TOPMOST. A non-child
// given a parent is owned by that parent's top-level ancestor.
HWND WindowSystem::CreateWindow(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x,
                                int y, int width, int height, HWND parent, HMENU menu,
                                HINSTANCE instance, LPVOID param) {
    Lock lock = Acquire();
    std::optional<WindowClass> cls = classes_.Find(host_.CurrentProcess(), className);
    if (!cls) {
        return nullptr;
    }
    Window window;
    window.process = host_.CurrentProcess();
    window.thread = host_.CurrentThread();
    window.instance = instance;
    window.className = cls->name;
    window.classStyle = cls->style;
    window.background = cls->background;
    window.proc = cls->proc;
    window.title = title == nullptr ? u"" : title;
    window.style = style & ~static_cast<DWORD>(WS_VISIBLE);
    window.exStyle = exStyle;
    if ((style & WS_CHILD) != 0) {
        const Window* parentWindow = tree_.Find(parent);
        if (parentWindow == nullptr) {
            return nullptr;
        }
        window.parent = parentWindow->id;
        window.controlId = reinterpret_cast<LONG_PTR>(menu);
        window.exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
    } else if (parent != nullptr) {
        window.owner = tree_.TopLevelAncestor(WindowOfHandle(parent));
    }
    const bool topLevel = window.parent == 0;
    // A top-level window defaults to kDefaultTopLevel; a child defaults to (0,0) and zero size.
    // The default size fills the rest of the area from the chosen point: a top-level window with
    // x=10, y=40 and a default width gets width kScreenWidth-10 and height kScreenHeight-40.
    if (x == CW_USEDEFAULT) {
        x = topLevel ? kDefaultTopLevel.left : 0;
        y = topLevel ? kDefaultTopLevel.top : 0;
    }
    if (width == CW_USEDEFAULT) {
        width = topLevel ? kDefaultTopLevel.right - x : 0;
        height = topLevel ? kDefaultTopLevel.bottom - y : 0;
    }
    // Negative sizes become zero-width or zero-height rectangles.
    window.rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    WindowId id = tree_.Add(std::move(window));
    HWND hwnd = HandleOfWindow(id);

    // The creation data holds the resolved position and size, but the style as passed, WS_VISIBLE
    // included.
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
    // The lock is released after WM_CREATE because DestroyWindow and ShowWindow below each take it
    // themselves. A result of -1 destroys the new window and fails the creation.
    LRESULT created =
        CallWindowUnlocked(lock, hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
    lock.unlock();
    if (created == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if ((style & WS_VISIBLE) != 0 && IsWindow(hwnd)) {
        ShowWindow(hwnd, SW_SHOW);
    }
    // The window procedure may have destroyed the window during creation or showing, so it is
    // checked again before showing it and before returning it.
    return IsWindow(hwnd) ? hwnd : nullptr;
}

// A nested call on a window already being destroyed returns true at once. The whole subtree is
// marked first, so FindWindow skips it while handlers run. WM_DESTROY then goes children first,
// skipping any window a handler has already removed.
bool WindowSystem::DestroyWindow(HWND hwnd) {
    Lock lock = Acquire();
    Window* window = tree_.Find(hwnd);
    if (window == nullptr) {
        return false;
    }
    if (window->destroying) {
        return true;
    }
    const WindowId root = window->id;
    std::vector<WindowId> doomed = tree_.SubtreeChildrenFirst(root);
    for (WindowId id : doomed) {
        tree_.Find(id)->destroying = true;
    }
    for (WindowId id : doomed) {
        if (tree_.Find(id) != nullptr) {
            SendLocked(lock, HandleOfWindow(id), WM_DESTROY, 0, 0);
        }
    }
    // A handler's nested DestroyWindow may have removed the root, and with it the rest of the
    // work.
    if (tree_.Find(root) == nullptr) {
        return true;
    }
    // The uncovered area is measured before removal; the subtree is listed again because handlers
    // may have changed it.
    RectRegion uncovered = Exposed(root);
    for (WindowId id : tree_.SubtreeChildrenFirst(root)) {
        ForgetWindow(id);
        tree_.Remove(id);
    }
    PickNewForeground();
    InvalidateScreenLocked(uncovered);
    host_.WakeWaiters();
    PaintDesktop(lock);
    return true;
}

// Returns the visibility flag as it was before the call. Hiding lets the foreground be picked
// again; showing a top-level window with an activating command also raises and activates it. Only
// the area whose coverage changed is invalidated.
bool WindowSystem::ShowWindow(HWND hwnd, int command) {
    Lock lock = Acquire();
    Window* window = tree_.Find(hwnd);
    if (window == nullptr) {
        return false;
    }
    const bool wasVisible = window->IsVisibleFlag();
    const WindowId id = window->id;
    RectRegion before = Exposed(id);
    if (command == SW_HIDE) {
        window->style &= ~static_cast<DWORD>(WS_VISIBLE);
        PickNewForeground();
    } else {
        window->style |= WS_VISIBLE;
        if (window->parent == 0 && Activates(command) && !window->NeverActive()) {
            Activate(id);
        }
    }
    InvalidateDifference(before, Exposed(id));
    host_.WakeWaiters();
    PaintDesktop(lock);
    return wasVisible;
}

bool WindowSystem::SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    Lock lock = Acquire();
    Window* window = tree_.Find(hwnd);
    if (window == nullptr) {
        return false;
    }
    const WindowId id = window->id;
    RectRegion before = Exposed(id);
    const LONG oldWidth = window->rect.right - window->rect.left;
    const LONG oldHeight = window->rect.bottom - window->rect.top;
    RECT rect = window->rect;
    // A move keeps the old size: a 100x50 window moved to (5,6) becomes (5,6)-(105,56), unless a
    // size is also applied, with negative sizes clamped to zero.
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
        tree_.PlaceInZOrder(id, after);
    }
    RectRegion now = Exposed(id);
    // A real move or resize without SWP_NOREDRAW invalidates both the old and the new area in
    // full, so the window repaints all of itself. Otherwise only the changed coverage is
    // invalidated.
    if ((moved || resized) && (flags & SWP_NOREDRAW) == 0) {
        before.Add(now);
        InvalidateScreenLocked(before);
    } else {
        InvalidateDifference(before, now);
    }
    PickNewForeground();
    host_.WakeWaiters();
    // WM_SIZE goes out only when the size changed, after the screen bookkeeping, with the new
    // width and height packed into lParam.
    if (resized) {
        SendLocked(lock, hwnd, WM_SIZE, 0,
                   MAKELPARAM(rect.right - rect.left, rect.bottom - rect.top));
    }
    PaintDesktop(lock);
    return true;
}

// Always keeps the z-order; repaint false maps to SWP_NOREDRAW.
bool WindowSystem::MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

std::optional<RECT> WindowSystem::WindowRect(HWND hwnd) const {
    Lock lock = Acquire();
    const Window* window = tree_.Find(WindowOfHandle(hwnd));
    if (window == nullptr) {
        return std::nullopt;
    }
    return tree_.ScreenRect(window->id);
}

std::optional<RECT> WindowSystem::ClientRect(HWND hwnd) const {
    Lock lock = Acquire();
    const Window* window = tree_.Find(WindowOfHandle(hwnd));
    if (window == nullptr) {
        return std::nullopt;
    }
    // Client coordinates always start at (0,0) and span the full window size.
    return RECT{0, 0, window->rect.right - window->rect.left,
                window->rect.bottom - window->rect.top};
}

std::optional<POINT> WindowSystem::ClientOrigin(HWND hwnd) const {
    Lock lock = Acquire();
    const Window* window = tree_.Find(WindowOfHandle(hwnd));
    if (window == nullptr) {
        return std::nullopt;
    }
    return tree_.ClientOrigin(window->id);
}

bool WindowSystem::IsWindow(HWND hwnd) const {
    Lock lock = Acquire();
    return tree_.Find(WindowOfHandle(hwnd)) != nullptr;
}

bool WindowSystem::IsWindowVisible(HWND hwnd) const {
    Lock lock = Acquire();
    return tree_.IsShown(WindowOfHandle(hwnd));
}

HWND WindowSystem::Parent(HWND hwnd) const {
    Lock lock = Acquire();
    const Window* window = tree_.Find(WindowOfHandle(hwnd));
    if (window == nullptr) {
        return nullptr;
    }
    // For a top-level window the owner is reported in place of a parent.
    WindowId parent = window->parent != 0 ? window->parent : window->owner;
    return parent == 0 ? nullptr : HandleOfWindow(parent);
}

std::vector<HWND> WindowSystem::Children(HWND hwnd) const {
    Lock lock = Acquire();
    std::vector<HWND> children;
    if (const Window* window = tree_.Find(WindowOfHandle(hwnd))) {
        for (WindowId child : window->children) {
            children.push_back(HandleOfWindow(child));
        }
    }
    return children;
}

std::optional<std::u16string> WindowSystem::ClassName(HWND hwnd) const {
    Lock lock = Acquire();
    const Window* window = tree_.Find(WindowOfHandle(hwnd));
    if (window == nullptr) {
        return std::nullopt;
    }
    return window->className;
}

std::optional<LONG_PTR> WindowSystem::WindowLong(HWND hwnd, int index) const {
    Lock lock = Acquire();
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    if (w == nullptr) {
        return std::nullopt;
    }
    // The DWL_ indexes exist only for windows that have a dialog procedure; otherwise they, like
    // unknown indexes, give no value.
    const bool dialog = w->dialogProc != nullptr;
    switch (index) {
        case GWL_STYLE:
            return static_cast<LONG_PTR>(w->style);
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(w->exStyle);
        case GWL_USERDATA:
            return w->userData;
        case GWL_ID:
            return w->controlId;
        case GWL_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w->proc);
        case GWL_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(w->instance);
        case GWL_HWNDPARENT: {
            WindowId parent = w->parent != 0 ? w->parent : w->owner;
            return parent == 0 ? 0 : reinterpret_cast<LONG_PTR>(HandleOfWindow(parent));
        }
        case DWL_MSGRESULT:
            return dialog ? std::optional<LONG_PTR>(w->dialogMessageResult) : std::nullopt;
        case DWL_DLGPROC:
            return dialog ? std::optional<LONG_PTR>(reinterpret_cast<LONG_PTR>(w->dialogProc))
                          : std::nullopt;
        case DWL_USER:
            return dialog ? std::optional<LONG_PTR>(w->dialogUser) : std::nullopt;
        default:
            return std::nullopt;
    }
}

// The previous value is read first, under a lock taken and released by WindowLong. The window can
// vanish before the lock is taken again here, so it is looked up once more. Style bits are written
// as given, with no repaint or visibility update. A zero window procedure is refused.
std::optional<LONG_PTR> WindowSystem::SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
    std::optional<LONG_PTR> previous = WindowLong(hwnd, index);
    if (!previous) {
        return std::nullopt;
    }
    Lock lock = Acquire();
    Window* w = tree_.Find(hwnd);
    if (w == nullptr) {
        return std::nullopt;
    }
    switch (index) {
        case GWL_STYLE:
            w->style = static_cast<DWORD>(value);
            break;
        case GWL_EXSTYLE:
            w->exStyle = static_cast<DWORD>(value);
            break;
        case GWL_USERDATA:
            w->userData = value;
            break;
        case GWL_ID:
            w->controlId = value;
            break;
        case GWL_WNDPROC:
            if (value == 0) {
                return std::nullopt;
            }
            w->proc = reinterpret_cast<WNDPROC>(value);
            break;
        case DWL_MSGRESULT:
            w->dialogMessageResult = value;
            break;
        case DWL_DLGPROC:
            w->dialogProc = reinterpret_cast<DLGPROC>(value);
            break;
        case DWL_USER:
            w->dialogUser = value;
            break;
        default:
            // The instance and the parent are fixed at creation.
            return std::nullopt;
    }
    return previous;
}

std::optional<std::u16string> WindowSystem::WindowText(HWND hwnd) const {
    Lock lock = Acquire();
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    if (w == nullptr) {
        return std::nullopt;
    }
    return w->title;
}

bool WindowSystem::SetWindowText(HWND hwnd, std::u16string_view text) {
    Lock lock = Acquire();
    Window* w = tree_.Find(hwnd);
    if (w == nullptr) {
        return false;
    }
    w->title = text;
    return true;
}

bool WindowSystem::EnableWindow(HWND hwnd, bool enable) {
    Lock lock = Acquire();
    Window* w = tree_.Find(hwnd);
    if (w == nullptr) {
        return false;
    }
    // Returns the previous disabled state. Disabling also drops the capture if this window held
    // it. WM_ENABLE is sent only on a change: a disabled window enabled gives wasDisabled true,
    // which equals enable true, so the message is sent.
    const bool wasDisabled = !w->IsEnabled();
    if (enable) {
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
    } else {
        w->style |= WS_DISABLED;
        if (capture_ == w->id) {
            capture_ = 0;
        }
    }
    if (wasDisabled == enable) {
        SendLocked(lock, hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    return wasDisabled;
}

bool WindowSystem::IsWindowEnabled(HWND hwnd) const {
    Lock lock = Acquire();
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    return w != nullptr && w->IsEnabled();
}

// The first top-level window in TopLevel order that matches wins. Windows being destroyed are
// skipped. An atom is resolved through the class table of each candidate window's own process, and
// the resolved name is then compared with that window's class name.
HWND WindowSystem::FindWindow(LPCWSTR className, LPCWSTR title) const {
    Lock lock = Acquire();
    for (WindowId id : tree_.TopLevel()) {
        const Window& w = *tree_.Find(id);
        if (w.destroying) {
            continue;
        }
        if (className != nullptr) {
            if (IsAtomName(className)) {
                std::optional<WindowClass> cls = classes_.Find(w.process, className);
                if (!cls || !SameName(cls->name, w.className)) {
                    continue;
                }
            } else if (!SameName(w.className, className)) {
                continue;
            }
        }
        if (title != nullptr && !SameName(w.title, title)) {
            continue;
        }
        return HandleOfWindow(id);
    }
    return nullptr;
}

std::vector<HWND> WindowSystem::TopLevelWindows() const {
    Lock lock = Acquire();
    std::vector<HWND> handles;
    for (WindowId id : tree_.TopLevel()) {
        handles.push_back(HandleOfWindow(id));
    }
    return handles;
}

// Caller holds the lock. The window is raised to the top, with only the changed coverage
// invalidated. Focus moves to it only when it was not already the foreground window, so activating
// the foreground window again keeps focus where it was.
void WindowSystem::Activate(WindowId topLevel) {
    RectRegion before = Exposed(topLevel);
    tree_.PlaceInZOrder(topLevel, HWND_TOP);
    InvalidateDifference(before, Exposed(topLevel));
    if (foreground_ != topLevel) {
        foreground_ = topLevel;
        focus_ = topLevel;
    }
}

// A handle with its low bit set also brings forward the windows this one owns.
bool WindowSystem::SetForegroundWindow(HWND hwnd) {
    Lock lock = Acquire();
    const bool withOwned = HandleHasLowBit(hwnd);
    WindowId id = tree_.TopLevelAncestor(WindowOfHandle(hwnd));
    // A handle with no top-level ancestor gives id 0 and fails.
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
        for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
            Activate(*it);
        }
    }
    host_.WakeWaiters();
    PaintDesktop(lock);
    return true;
}

HWND WindowSystem::ForegroundWindow() const {
    Lock lock = Acquire();
    return foreground_ == 0 ? nullptr : HandleOfWindow(foreground_);
}

// Returns the previously focused window, or null for an unknown handle, which leaves focus
// unchanged. Nothing is sent when focus stays on the same window.
HWND WindowSystem::SetFocus(HWND hwnd) {
    Lock lock = Acquire();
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
    const HWND before = previous == 0 ? nullptr : HandleOfWindow(previous);
    if (previous != focus_) {
        const HWND after = focus_ == 0 ? nullptr : HandleOfWindow(focus_);
        if (before != nullptr) {
            SendLocked(lock, before, WM_KILLFOCUS, reinterpret_cast<WPARAM>(after), 0);
        }
        if (after != nullptr) {
            SendLocked(lock, after, WM_SETFOCUS, reinterpret_cast<WPARAM>(before), 0);
        }
    }
    return before;
}

HWND WindowSystem::Focus() const {
    Lock lock = Acquire();
    return focus_ == 0 ? nullptr : HandleOfWindow(focus_);
}

// Only direct children are searched; the first with a matching control id wins.
HWND WindowSystem::DialogItem(HWND dialog, int id) const {
    Lock lock = Acquire();
    const Window* w = tree_.Find(WindowOfHandle(dialog));
    if (w == nullptr) {
        return nullptr;
    }
    for (WindowId child : w->children) {
        if (tree_.Find(child)->controlId == id) {
            return HandleOfWindow(child);
        }
    }
    return nullptr;
}

HBRUSH WindowSystem::ClassBackground(HWND hwnd) const {
    Lock lock = Acquire();
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    return w == nullptr ? nullptr : w->background;
}

ThreadId WindowSystem::WindowThread(HWND hwnd) const {
    Lock lock = Acquire();
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    return w == nullptr ? 0 : w->thread;
}

// An unknown or null handle clears the capture. Returns the previous capture window.
HWND WindowSystem::SetCapture(HWND hwnd) {
    Lock lock = Acquire();
    WindowId previous = capture_;
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    capture_ = w == nullptr ? 0 : w->id;
    return previous == 0 ? nullptr : HandleOfWindow(previous);
}

void WindowSystem::ReleaseCapture() {
    Lock lock = Acquire();
    capture_ = 0;
}

HWND WindowSystem::Capture() const {
    Lock lock = Acquire();
    return capture_ == 0 ? nullptr : HandleOfWindow(capture_);
}

}  // namespace device
