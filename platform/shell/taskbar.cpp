/*
 * Lays out, repaints and hit-tests the taskbar strip. Tray icons sit right to left from the clock.
 * Tap reads the shell's state under the kernel lock and copies out only what it needs. It acts
 * after releasing the lock, so ShellSession::Request, which must run without the lock, can be
 * called.
 */
#include "shell/taskbar.h"

#include <mutex>
#include <optional>

#include "gwes/gwes.h"
#include "kernel/machine_core.h"
#include "shell/shell.h"
#include "shell/shell_session.h"
#include "winuser.h"

namespace device {

namespace {

constexpr int kTrayGap = 4;

struct Callback {
    HWND window;
    UINT message;
    UINT id;
};

}  // namespace

RECT Taskbar::TrayIconRect(size_t index, size_t count) {
    const auto fromRight = static_cast<LONG>(count - 1 - index);
    // Icons are vertically centred at top (26-16)/2=5. With 2 icons, index 1 ends at 196-4=192,
    // giving {176,5,192,21}, and index 0 ends 20 further left, giving {156,5,172,21}.
    const LONG right = kClock.left - kTrayGap - fromRight * (kTrayIconSize + kTrayGap);
    const LONG top = (kHeight - kTrayIconSize) / 2;
    return {right - kTrayIconSize, top, right, top + kTrayIconSize};
}

void Taskbar::Repaint(MachineCore& machine) {
    machine.Part<Gwes>().windows().InvalidateDesktop(RectRegion(kStrip));
}

void Taskbar::Tap(MachineCore& machine, LONG x, LONG y) {
    WindowSystem& windows = machine.Part<Gwes>().windows();
    // The foreground window is read before the lock is taken.
    const HWND foreground = windows.ForegroundWindow();
    std::optional<Callback> callback;
    bool start = false;
    {
        std::lock_guard lock(machine.kernel().Mutex());
        const Shell& shell = machine.Part<Shell>();
        const TaskbarParts parts = shell.PartsFor(foreground);
        // A foreground window whose parts show no taskbar ignores the tap.
        if (!parts.taskbar) {
            return;
        }
        // Bounds are half-open, and the start box is tested first, so it wins over any icon that
        // overlaps it.
        start = parts.start_icon && x >= kStart.left && x < kStart.right && y >= kStart.top &&
                y < kStart.bottom;
        const std::vector<TrayIcon>& icons = shell.Icons();
        for (size_t i = 0; i < icons.size(); ++i) {
            const RECT place = TrayIconRect(i, icons.size());
            if (x >= place.left && x < place.right && y >= place.top && y < place.bottom) {
                callback = Callback{icons[i].window, icons[i].callback_message, icons[i].id};
                break;
            }
        }
    }
    if (start) {
        ShellSession::Request(machine, ShellRequest::StartMenu);
    } else if (callback && callback->message != 0) {
        windows.PostMessage(callback->window, callback->message, callback->id, WM_LBUTTONDOWN);
    }
}

}  // namespace device
