// The facade's calls on messages, timers, painting, the desktop, input and
// sounds, and the modal loop.
#include "gwes/window_system.h"

namespace device {

// Each call in this file takes the lock and passes the request to a component; Post returns
// whatever delivery_ reports for the handle it was given.
bool WindowSystem::PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Lock lock = Acquire();
    return delivery_.Post(hwnd, message, wParam, lParam);
}

bool WindowSystem::PostThreadMessage(ThreadId thread, UINT message, WPARAM wParam, LPARAM lParam) {
    Lock lock = Acquire();
    return delivery_.PostToThread(thread, message, wParam, lParam);
}

// Unlike the posting calls, Send, Receive and Dispatch are handed the held lock itself, so the
// delivery code can act on that lock while it runs.
LRESULT WindowSystem::SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Lock lock = Acquire();
    return delivery_.Send(lock, hwnd, message, wParam, lParam);
}

bool WindowSystem::ReceiveMessage(MSG* out, const MessageFilter& filter, bool remove, bool wait) {
    Lock lock = Acquire();
    return delivery_.Receive(lock, out, filter, remove, wait);
}

LRESULT WindowSystem::DispatchMessage(const MSG& msg) {
    Lock lock = Acquire();
    return delivery_.Dispatch(lock, msg);
}

// Translate is told whether Shift is down at the moment of translation, as the input state reports
// it now, not as it stood when the key message was posted.
bool WindowSystem::TranslateMessage(const MSG& msg) {
    Lock lock = Acquire();
    return delivery_.Translate(msg, input_.KeyIsDown(VK_SHIFT));
}

void WindowSystem::PostQuitMessage(int exitCode) {
    Lock lock = Acquire();
    delivery_.PostQuit(exitCode);
}

UINT WindowSystem::SetTimer(HWND hwnd, UINT id, UINT interval, TIMERPROC proc) {
    Lock lock = Acquire();
    return delivery_.SetTimer(hwnd, id, interval, proc);
}

bool WindowSystem::KillTimer(HWND hwnd, UINT id) {
    Lock lock = Acquire();
    return delivery_.KillTimer(hwnd, id);
}

// No lock is taken here; a null procedure yields 0 instead of a call.
LRESULT WindowSystem::CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam,
                                     LPARAM lParam) {
    return proc == nullptr ? 0 : proc(hwnd, message, wParam, lParam);
}

// The loop itself holds no lock: each ReceiveMessage, TranslateMessage and DispatchMessage call
// takes and drops it on its own. done is tested before every wait, so a condition that is already
// true returns at once without reading any message.
void WindowSystem::RunModalLoop(const std::function<bool()>& done, HWND dialog) {
    MSG msg{};
    while (!done()) {
        // A failed receive is simply retried, which also tests done again.
        if (!ReceiveMessage(&msg, MessageFilter{}, true, true)) {
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The outer loop must still see the quit request.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        // A message the dialog handles itself is neither translated nor dispatched.
        if (dialog != nullptr && IsDialogMessage(dialog, msg)) {
            continue;
        }
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
}

// With a window, the result is paint_'s answer; a null window always succeeds and also repaints
// the desktop at once.
bool WindowSystem::InvalidateRect(HWND hwnd, const RECT* rect, bool erase) {
    Lock lock = Acquire();
    if (hwnd != nullptr) {
        return paint_.InvalidateWindow(hwnd, rect, erase);
    }
    // The whole screen, as the platform does for a missing window.
    paint_.InvalidateScreen(
        RectRegion(RECT{0, 0, WindowTree::kScreenWidth, WindowTree::kScreenHeight}));
    windows_.PaintDesktop(lock);
    return true;
}

bool WindowSystem::ValidateRect(HWND hwnd, const RECT* rect) {
    Lock lock = Acquire();
    return paint_.ValidateWindow(hwnd, rect);
}

std::optional<RECT> WindowSystem::UpdateRect(HWND hwnd) const {
    Lock lock = Acquire();
    return paint_.UpdateRect(hwnd);
}

// WM_PAINT is sent synchronously and only when the update region is not empty and the window is
// shown; an existing window with nothing to paint still gives true.
bool WindowSystem::UpdateWindow(HWND hwnd) {
    Lock lock = Acquire();
    const Window* w = tree_.Find(hwnd);
    if (w == nullptr) {
        return false;
    }
    if (!w->update.Empty() && tree_.IsShown(w->id)) {
        delivery_.Send(lock, hwnd, WM_PAINT, 0, 0);
    }
    return true;
}

std::optional<PaintSession> WindowSystem::BeginPaint(HWND hwnd) {
    Lock lock = Acquire();
    return paint_.BeginPaint(hwnd);
}

std::optional<PaintArea> WindowSystem::WindowPaintArea(HWND hwnd) const {
    Lock lock = Acquire();
    return paint_.WindowPaintArea(hwnd);
}

void WindowSystem::InvalidateScreen(const RectRegion& region) {
    Lock lock = Acquire();
    paint_.InvalidateScreen(region);
    windows_.PaintDesktop(lock);
}

// The current foreground window is recorded with the painter, so that later foreground changes can
// be told apart; then the desktop is painted right away.
void WindowSystem::SetDesktopPainter(DesktopPainter painter, bool followsForeground) {
    Lock lock = Acquire();
    desktop_.SetPainter(std::move(painter), followsForeground, activation_.Foreground());
    windows_.PaintDesktop(lock);
}

RectRegion WindowSystem::DesktopDirty() const {
    Lock lock = Acquire();
    return desktop_.Dirty();
}

void WindowSystem::InvalidateDesktop(const RectRegion& region) {
    Lock lock = Acquire();
    desktop_.Invalidate(region);
    windows_.PaintDesktop(lock);
}

void WindowSystem::SetWindowGoneListener(std::function<RectRegion(HWND)> listener) {
    Lock lock = Acquire();
    desktop_.SetWindowGoneListener(std::move(listener));
}

// Only PenDown hands its lock to the input component, so that path can act on the lock; the move
// and up paths just post under it.
void WindowSystem::PenDown(LONG x, LONG y, std::optional<uint32_t> time) {
    Lock lock = Acquire();
    input_.PenDown(lock, x, y, time);
}

void WindowSystem::PenMove(LONG x, LONG y, std::optional<uint32_t> time) {
    Lock lock = Acquire();
    input_.PenMove(x, y, time);
}

void WindowSystem::PenUp(LONG x, LONG y, std::optional<uint32_t> time) {
    Lock lock = Acquire();
    input_.PenUp(x, y, time);
}

void WindowSystem::KeyDown(UINT virtualKey) {
    Lock lock = Acquire();
    input_.KeyDown(virtualKey);
}

void WindowSystem::KeyUp(UINT virtualKey) {
    Lock lock = Acquire();
    input_.KeyUp(virtualKey);
}

bool WindowSystem::KeyIsDown(UINT virtualKey) const {
    Lock lock = Acquire();
    return input_.KeyIsDown(virtualKey);
}

void WindowSystem::TypeCharacter(char16_t ch) {
    Lock lock = Acquire();
    input_.TypeCharacter(ch);
}

void WindowSystem::SetDesktopTapListener(std::function<void(LONG x, LONG y)> listener) {
    Lock lock = Acquire();
    input_.SetDesktopTapListener(std::move(listener));
}

void WindowSystem::SetInputGate(std::function<bool()> gate) {
    Lock lock = Acquire();
    input_.SetInputGate(std::move(gate));
}

// Play, like Send, receives the held lock, while Beep and SetSink run entirely under it.
void WindowSystem::PlaySound(const std::u16string& name, UINT flags) {
    Lock lock = Acquire();
    sounds_.Play(lock, name, flags);
}

void WindowSystem::Beep(UINT type) {
    Lock lock = Acquire();
    sounds_.Beep(type);
}

void WindowSystem::SetSoundSink(std::function<void(const std::u16string& name, UINT flags)> sink) {
    Lock lock = Acquire();
    sounds_.SetSink(std::move(sink));
}

}  // namespace device
