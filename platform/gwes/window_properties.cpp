/*
 * Answers and applies per-window queries and edits by reading and writing the Window records in
 * the tree: rectangles, visibility, parent, children, class, window longs, text, enabled state,
 * background and owning thread. An unknown handle yields nullopt, null, false or 0. SetWindowLong
 * reads through WindowLong first, so the old value comes back only for an index that can be read.
 */
#include "gwes/window_properties.h"

#include "base/letter_case.h"

namespace device {

std::optional<RECT> WindowProperties::WindowRect(HWND hwnd) const {
    const Window* window = tree_.Find(WindowOfHandle(hwnd));
    if (window == nullptr) {
        return std::nullopt;
    }
    // The tree turns the stored rectangle, which for a child is relative to its parent, into
    // screen coordinates.
    return tree_.ScreenRect(window->id);
}

std::optional<RECT> WindowProperties::ClientRect(HWND hwnd) const {
    const Window* window = tree_.Find(WindowOfHandle(hwnd));
    if (window == nullptr) {
        return std::nullopt;
    }
    // The client area is the whole window rectangle moved to the origin, with no frame subtracted;
    // for example, {20,30,120,80} gives {0,0,100,50}.
    return RECT{0, 0, window->rect.right - window->rect.left,
                window->rect.bottom - window->rect.top};
}

std::optional<POINT> WindowProperties::ClientOrigin(HWND hwnd) const {
    const Window* window = tree_.Find(WindowOfHandle(hwnd));
    if (window == nullptr) {
        return std::nullopt;
    }
    return tree_.ClientOrigin(window->id);
}

bool WindowProperties::IsWindow(HWND hwnd) const {
    return tree_.Find(WindowOfHandle(hwnd)) != nullptr;
}

bool WindowProperties::IsWindowVisible(HWND hwnd) const {
    return tree_.IsShown(WindowOfHandle(hwnd));
}

HWND WindowProperties::Parent(HWND hwnd) const {
    const Window* window = tree_.Find(WindowOfHandle(hwnd));
    if (window == nullptr) {
        return nullptr;
    }
    // A top-level window reports its owner as its parent; an unowned top-level window gives null.
    WindowId parent = window->parent != 0 ? window->parent : window->owner;
    return parent == 0 ? nullptr : HandleOfWindow(parent);
}

std::vector<HWND> WindowProperties::Children(HWND hwnd) const {
    std::vector<HWND> children;
    if (const Window* window = tree_.Find(WindowOfHandle(hwnd))) {
        // Only direct children are listed, front first as the Window keeps them.
        for (WindowId child : window->children) {
            children.push_back(HandleOfWindow(child));
        }
    }
    return children;
}

std::optional<std::u16string> WindowProperties::ClassName(HWND hwnd) const {
    const Window* window = tree_.Find(WindowOfHandle(hwnd));
    if (window == nullptr) {
        return std::nullopt;
    }
    return window->className;
}

std::optional<LONG_PTR> WindowProperties::WindowLong(HWND hwnd, int index) const {
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    if (w == nullptr) {
        return std::nullopt;
    }
    // The DWL_ indices work only on windows that have a dialog procedure; on any other window they
    // fail as unknown indices do.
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
            // Same rule as Parent: the parent, else the owner, else 0.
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

std::optional<LONG_PTR> WindowProperties::SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
    // The read first rejects unknown windows, unknown indices and DWL_ indices on non-dialog
    // windows, before anything is written.
    std::optional<LONG_PTR> previous = WindowLong(hwnd, index);
    if (!previous) {
        return std::nullopt;
    }
    Window* w = tree_.Find(hwnd);
    switch (index) {
        case GWL_STYLE:
            // The style is stored as given, with no repaint, z-order or activation. Setting
            // WS_VISIBLE here does not paint or activate the window as Show does.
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
            // A null procedure is refused, and the old one stays in place.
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

std::optional<std::u16string> WindowProperties::WindowText(HWND hwnd) const {
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    if (w == nullptr) {
        return std::nullopt;
    }
    return w->title;
}

bool WindowProperties::SetWindowText(HWND hwnd, std::u16string_view text) {
    Window* w = tree_.Find(hwnd);
    if (w == nullptr) {
        return false;
    }
    w->title = text;
    return true;
}

bool WindowProperties::IsWindowEnabled(HWND hwnd) const {
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    return w != nullptr && w->IsEnabled();
}

HWND WindowProperties::FindWindow(LPCWSTR className, LPCWSTR title) const {
    for (WindowId id : tree_.TopLevel()) {
        const Window& w = *tree_.Find(id);
        if (w.destroying) {
            continue;
        }
        if (className != nullptr) {
            if (IsAtomName(className)) {
                // An atom names a class only within a process, so it is resolved through the
                // window's own process's classes, then the device's. The result is compared by
                // name with the window's class.
                std::optional<WindowClass> cls = classes_.Find(w.process, className);
                if (!cls || !SameName(cls->name, w.className)) {
                    continue;
                }
            } else if (!SameName(w.className, className)) {
                continue;
            }
        }
        // A null class or title skips that test. The first top-level window in TopLevel order that
        // passes both tests is returned; children are never searched.
        if (title != nullptr && !SameName(w.title, title)) {
            continue;
        }
        return HandleOfWindow(id);
    }
    return nullptr;
}

std::vector<HWND> WindowProperties::TopLevelWindows() const {
    std::vector<HWND> handles;
    for (WindowId id : tree_.TopLevel()) {
        handles.push_back(HandleOfWindow(id));
    }
    return handles;
}

HWND WindowProperties::DialogItem(HWND dialog, int id) const {
    const Window* w = tree_.Find(WindowOfHandle(dialog));
    if (w == nullptr) {
        return nullptr;
    }
    for (WindowId child : w->children) {
        // Only direct children are searched, and the first one whose control id matches is
        // returned.
        if (tree_.Find(child)->controlId == id) {
            return HandleOfWindow(child);
        }
    }
    return nullptr;
}

HBRUSH WindowProperties::ClassBackground(HWND hwnd) const {
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    // The background was copied from the class when the window was created.
    return w == nullptr ? nullptr : w->background;
}

ThreadId WindowProperties::WindowThread(HWND hwnd) const {
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    return w == nullptr ? 0 : w->thread;
}

bool WindowProperties::SetWindowHandler(HWND hwnd, WindowHandler handler) {
    Window* w = tree_.Find(hwnd);
    if (w == nullptr) {
        return false;
    }
    // An empty function clears the handler, so calls go back to the window's procedure.
    w->handler = handler ? std::make_shared<WindowHandler>(std::move(handler)) : nullptr;
    return true;
}

}  // namespace device
