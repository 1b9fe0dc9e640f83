// SHFullScreen and SHHandleWMActivate.

#include <mutex>

#include "aygshell.h"
#include "gwes/gwes.h"
#include "kernel/current.h"
#include "kernel/machine_core.h"
#include "shell/desktop.h"
#include "shell/shell.h"

extern "C" {

// Returns FALSE when the calling thread has no device context or hwnd is not a window. Otherwise
// it returns TRUE, even when the wishes were already in place.
BOOL WINAPI SHFullScreen(HWND hwnd, DWORD dwState) {
    const device::ThreadContext* context = device::EnterKernel();
    if (!context) {
        return FALSE;
    }
    device::MachineCore& machine = *context->machine;
    if (!machine.Part<device::Gwes>().windows().IsWindow(hwnd)) {
        return FALSE;
    }
    bool changed = false;
    {
        // The shell's state is guarded by the kernel lock. That lock is released before Repaint,
        // which must be called without it.
        std::lock_guard lock(machine.kernel().Mutex());
        changed = machine.Part<device::Shell>().SetFullScreen(hwnd, dwState);
    }
    // Programs re-apply their wishes at every message: only a change repaints.
    if (changed) {
        device::Desktop::Repaint(machine);
    }
    return TRUE;
}

// Takes no action on its arguments and only reports whether the caller runs on a device thread.
BOOL WINAPI SHHandleWMActivate(HWND, WPARAM, LPARAM, SHACTIVATEINFO*, DWORD) {
    return device::EnterKernel() ? TRUE : FALSE;
}

}  // extern "C"
