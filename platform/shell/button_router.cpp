#include "shell/button_router.h"

#include <mutex>
#include <optional>
#include <string>

#include "base/utf.h"
#include "gwes/gwes.h"
#include "kernel/machine_core.h"
#include "shell/launcher.h"
#include "shell/shell.h"
#include "winreg.h"

namespace device {

namespace {

constexpr std::u16string_view kShellKeys = u"SOFTWARE\\Microsoft\\Shell\\Keys\\";

// The window that receives the buttons as keys while a program holds them,
// or nothing when no live program does. A holder without a live display
// window gets them in its foreground window.
std::optional<HWND> InputTarget(MachineCore& machine) {
    Kernel& kernel = machine.kernel();
    std::lock_guard lock(kernel.Mutex());
    const Shell& shell = machine.Part<Shell>();
    const DWORD holder = shell.InputHolder();
    const auto process = holder != 0 ? kernel.FindProcess(holder) : nullptr;
    if (!process || process->ending || process->exited) {
        return std::nullopt;
    }
    return shell.DisplayHolder() == holder ? shell.DisplayWindow() : nullptr;
}

void SendKey(WindowSystem& windows, HWND target, UINT key, bool down) {
    if (target && windows.IsWindow(target)) {
        windows.PostMessage(target, down ? WM_KEYDOWN : WM_KEYUP, key, 1);
    } else if (down) {
        windows.KeyDown(key);
    } else {
        windows.KeyUp(key);
    }
}

// The text of the command the shell stores for `info`'s button, if any.
std::u16string StoredCommand(MachineCore& machine, const HardwareButtonInfo& info) {
    const std::u16string path = std::u16string(kShellKeys) + std::u16string(info.shellKey);
    const auto value = machine.registry().Get(HKEY_LOCAL_MACHINE, path, u"");
    return value ? value->Text().value_or(u"") : u"";
}

}  // namespace

void ButtonRouter::Route(MachineCore& machine, HardwareButton button, bool down) {
    {
        Kernel& kernel = machine.kernel();
        std::lock_guard lock(kernel.Mutex());
        if (!kernel.PoweredOn()) {
            return;
        }
        machine.Part<Shell>().NoteUse(kernel.Clock().LocalNow());
    }
    const HardwareButtonInfo& info = Describe(button);
    WindowSystem& windows = machine.Part<Gwes>().windows();
    if (const std::optional<HWND> target = InputTarget(machine)) {
        SendKey(windows, *target, info.virtualKey, down);
        return;
    }
    if (info.shellKey.empty()) {
        SendKey(windows, nullptr, info.virtualKey, down);
        return;
    }
    if (!down) {
        return;
    }
    const std::u16string command = StoredCommand(machine, info);
    const std::string name(info.name);
    if (command.empty()) {
        machine.Log("button " + name + " has no command");
        return;
    }
    machine.Log("button " + name + " runs " + ToUtf8(command));
    const Launcher::Result started = Launcher::Run(machine, command);
    if (!started.process && started.error == ERROR_FILE_NOT_FOUND) {
        // The factory image names the usual programs of a handheld, which
        // this device need not have: the button then does nothing.
        machine.Log("button " + name + ": no such program on this device, nothing to do");
    } else if (!started.process) {
        machine.Log("button " + name + " cannot run its command: error " +
                    std::to_string(started.error));
    }
}

}  // namespace device
