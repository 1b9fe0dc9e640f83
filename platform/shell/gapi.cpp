// The game interface (gx.h): taking the display and the hardware buttons.

#include "gx.h"

#include <mutex>

#include "kernel/current.h"
#include "kernel/machine_core.h"
#include "shell/shell.h"

namespace {

using device::EnterKernel;
using device::Kernel;
using device::ThreadContext;

// Whether the process recorded as a holder still runs (a program that ended
// without closing gives its hold up).
bool Alive(Kernel& kernel, DWORD process) {
    // A process that cannot be found, or is ending or has exited, counts as gone, so its recorded
    // hold need not block a new holder.
    const auto found = kernel.FindProcess(process);
    return found && !found->ending && !found->exited;
}

// Enters the kernel and holds the kernel lock for the whole action, turning its bool into 1 or 0.
// A thread without a device context gets 0 and the action never runs.
template <typename Action>
int WithShell(Action action) {
    const ThreadContext* context = EnterKernel();
    if (!context) {
        return 0;
    }
    Kernel& kernel = context->machine->kernel();
    std::lock_guard lock(kernel.Mutex());
    return action(*context->machine, kernel, context->process->id) ? 1 : 0;
}

}  // namespace

extern "C" {

// A null window is refused before the kernel is entered.
int WINAPI GXOpenDisplay(HWND hWnd, DWORD) {
    if (!hWnd) {
        return 0;
    }
    return WithShell([hWnd](device::MachineCore& machine, Kernel& kernel, DWORD process) {
        device::Shell& shell = machine.Part<device::Shell>();
        // Tells the shell whether the present holder still runs, so the shell can decide whether
        // this process may take the display.
        return shell.OpenDisplay(hWnd, process, Alive(kernel, shell.DisplayHolder()));
    });
}

int WINAPI GXCloseDisplay() {
    return WithShell([](device::MachineCore& machine, Kernel&, DWORD process) {
        return machine.Part<device::Shell>().CloseDisplay(process);
    });
}

int WINAPI GXOpenInput() {
    return WithShell([](device::MachineCore& machine, Kernel& kernel, DWORD process) {
        device::Shell& shell = machine.Part<device::Shell>();
        // Nothing is logged when the shell refuses the buttons.
        if (!shell.OpenInput(process, Alive(kernel, shell.InputHolder()))) {
            return false;
        }
        machine.Log("buttons taken by process " + std::to_string(process));
        return true;
    });
}

int WINAPI GXCloseInput() {
    return WithShell([](device::MachineCore& machine, Kernel&, DWORD process) {
        // Nothing is logged when the shell does not give the buttons back for this process.
        if (!machine.Part<device::Shell>().CloseInput(process)) {
            return false;
        }
        machine.Log("buttons given back by process " + std::to_string(process));
        return true;
    });
}

}  // extern "C"
