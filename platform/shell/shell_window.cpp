/*
 * Ties each ShellWindow object to a window of the class it registers. Create passes the object as
 * the creation parameter, Procedure stores it in the window's user data at WM_CREATE, and Handle
 * turns every later paint, tap, key, timer and command message into a virtual call. At WM_DESTROY
 * the link is cut and window_ goes null, so IsOpen turns false. Closing then runs and the session
 * is told, so it can drop the object once the procedure has returned. Close and the destructor
 * only destroy the window; freeing the object is left to the session.
 */
#include "shell/shell_window.h"

#include "shell/shell_session.h"

#include <algorithm>
#include <exception>

namespace device {

ShellWindow::ShellWindow(ShellSession& session, std::u16string className)
    : session_(session), className_(std::move(className)) {}

ShellWindow::~ShellWindow() {
    // While the thread is being ended every call into the device would end
    // it again: its windows go with it, without their procedures.
    if (std::uncaught_exceptions() == 0) {
        // With the window still open, DestroyWindow delivers WM_DESTROY before the destructor
        // returns, so ScreenClosed is reached from here as well.
        Close();
    }
}

void ShellWindow::Close() {
    // WM_DESTROY clears window_, so calling Close a second time, or on a screen that was never
    // made, does nothing.
    if (window_) {
        DestroyWindow(window_);
    }
}

void ShellWindow::Redraw() {
    if (window_) {
        // Asks for an erase, but Handle swallows WM_ERASEBKGND, so Paint must cover the whole
        // client area itself.
        InvalidateRect(window_, nullptr, TRUE);
    }
}

bool ShellWindow::Create(DWORD exStyle, const RECT& place, std::u16string_view title) {
    WNDCLASSW type{};
    type.lpfnWndProc = Procedure;
    type.hInstance = session_.Instance();
    type.lpszClassName = className_.c_str();
    // A second registration of the class fails harmlessly.
    RegisterClassW(&type);
    const std::u16string caption(title);
    // Passing this as the creation parameter is what lets Procedure find the object at WM_CREATE.
    // The rectangle gives the size: {0, 26, 160, 107} makes a 160 by 81 popup at 0, 26.
    HWND made =
        CreateWindowExW(exStyle, className_.c_str(), caption.c_str(), WS_POPUP | WS_VISIBLE,
                        place.left, place.top, place.right - place.left, place.bottom - place.top,
                        nullptr, nullptr, session_.Instance(), this);
    // The caller gets false, and the session's Open then discards the object without keeping it.
    if (!made) {
        return false;
    }
    // Focus lets WM_KEYDOWN and WM_CHAR reach the new window, and UpdateWindow makes the first
    // WM_PAINT happen now.
    SetForegroundWindow(made);
    SetFocus(made);
    UpdateWindow(made);
    return true;
}

HWND ShellWindow::AddControl(const char16_t* className, std::u16string_view text, DWORD style,
                             const RECT& place, UINT id) {
    const std::u16string caption(text);
    // Every control of a page is one Tab stops at, in the order made.
    const DWORD always = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    // The id travels in the menu slot, as for any child window, and comes back as LOWORD(wParam)
    // of WM_COMMAND. The parent is window_, so this only works after Create has succeeded.
    return CreateWindowExW(0, className, caption.c_str(), always | style, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, window_,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), session_.Instance(),
                           nullptr);
}

std::u16string ShellWindow::TextOf(HWND control) {
    // A null control counts as length 0. The buffer is one unit longer for the terminator
    // GetWindowTextW writes, and the resize drops it: for "abc" the buffer is 4 units, 3 are
    // copied, and the result is "abc".
    const int length = control ? GetWindowTextLengthW(control) : 0;
    std::u16string text(static_cast<size_t>(std::max(length, 0)) + 1, u'\0');
    const int copied =
        control ? GetWindowTextW(control, text.data(), static_cast<int>(text.size())) : 0;
    text.resize(static_cast<size_t>(std::max(copied, 0)));
    return text;
}

LRESULT CALLBACK ShellWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages sent before WM_CREATE, such as WM_NCCREATE, find no user data yet and fall through
    // to DefWindowProcW.
    if (message == WM_CREATE) {
        auto* self =
            static_cast<ShellWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Once WM_DESTROY has zeroed the user data, every later message takes the default path as
    // well.
    auto* self = reinterpret_cast<ShellWindow*>(GetWindowLongPtrW(window, GWL_USERDATA));
    if (!self) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->Handle(message, wParam, lParam);
}

LRESULT ShellWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            if (HDC dc = BeginPaint(window_, &paint)) {
                Paint(dc);
                EndPaint(window_, &paint);
            }
            return 0;
        }
        case WM_ERASEBKGND:
            // Returning 1 reports the background as erased, so the system never clears it before
            // Paint.
            return 1;
        case WM_LBUTTONUP:
            // Casting through SHORT keeps coordinates negative when the pen is lifted left of or
            // above the window.
            Tap(POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
            return 0;
        case WM_CHAR:
            Character(static_cast<WCHAR>(wParam));
            return 0;
        case WM_KEYDOWN:
            Key(static_cast<UINT>(wParam));
            return 0;
        case WM_TIMER:
            Timer(wParam);
            return 0;
        case WM_COMMAND:
            // LOWORD is the control's id and HIWORD its notification code.
            Command(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_DESTROY: {
            // The handle is kept because window_ is cleared next. The user data is zeroed first so
            // that messages after this one, such as WM_NCDESTROY, no longer reach an object the
            // session may already be dropping.
            const HWND going = window_;
            SetWindowLongPtrW(going, GWL_USERDATA, 0);
            window_ = nullptr;
            Closing();
            session_.ScreenClosed();
            return DefWindowProcW(going, message, wParam, lParam);
        }
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace device
