#include "shell/desktop.h"

#include <mutex>

#include "gdi/gdi.h"
#include "gwes/gwes.h"
#include "kernel/machine_core.h"
#include "shell/desktop_painter.h"
#include "shell/input_panel.h"
#include "shell/owner_record.h"
#include "shell/shell.h"
#include "shell/shell_session.h"
#include "shell/taskbar.h"

namespace device {

namespace {

// Paints the screen pixels of `region` with the desktop as it looks now.
// Takes the kernel apart from its machine: windows also go (and uncover the
// desktop) while the machine is taking its kernel down.
void Paint(MachineCore& machine, Kernel& kernel, const RectRegion& region) {
    const HWND foreground = machine.Part<Gwes>().windows().ForegroundWindow();
    DesktopLook look;
    look.owner = OwnerRecord::Read(machine.registry()).name;
    {
        std::lock_guard lock(kernel.Mutex());
        const Shell& shell = machine.Part<Shell>();
        look.parts = shell.PartsFor(foreground);
        look.time = kernel.Clock().LocalTime();
        for (const TrayIcon& icon : shell.Icons()) {
            look.tray.push_back(icon.icon);
        }
    }
    Gdi& gdi = machine.Part<Gdi>();
    std::lock_guard lock(gdi.Mutex());
    DesktopPainter::Paint(gdi, region.Rects(), look);
}

}  // namespace

void Desktop::Install(MachineCore& machine) {
    WindowSystem& windows = machine.Part<Gwes>().windows();
    // The table lock is the kernel lock, which guards the shell.
    // A window's notification icons go with it (a process's with its
    // windows, every program's at a reboot): the strip is drawn again.
    windows.SetWindowGoneListener([&machine](HWND window) {
        if (!machine.Part<Shell>().ForgetWindow(window)) {
            return RectRegion();
        }
        machine.Log("notification icons gone with their window");
        return RectRegion(Taskbar::kStrip);
    });
    windows.SetDesktopPainter(
        [&machine, &kernel = machine.kernel()](const RectRegion& dirty) {
            Paint(machine, kernel, dirty);
            return true;
        },
        true);
    windows.SetDesktopTapListener([&machine](LONG x, LONG y) {
        if (InputPanel::OnButton(machine, x, y)) {
            InputPanel::Toggle(machine);
        } else {
            Taskbar::Tap(machine, x, y);
        }
    });
    ShellSession::Install(machine);
    // A reboot may change what the desktop shows without a window moving
    // over it (a factory reset erases the owner Today names): once the
    // session has settled its screens, it is all painted again from the
    // device's present state.
    machine.OnBoot([&machine](BootKind) { Repaint(machine); });
}

void Desktop::RefreshClock(MachineCore& machine) {
    {
        std::lock_guard lock(machine.kernel().Mutex());
        Shell& shell = machine.Part<Shell>();
        const uint64_t minute = Shell::MinuteOf(machine.kernel().Clock().LocalTime());
        if (minute == shell.ClockMinute()) {
            return;
        }
        shell.SetClockMinute(minute);
    }
    Repaint(machine);
}

void Desktop::Repaint(MachineCore& machine) {
    machine.Part<Gwes>().windows().InvalidateDesktop(
        RectRegion(RECT{0, 0, Gdi::kScreenWidth, Gdi::kScreenHeight}));
}

}  // namespace device
