// SHFullScreen and SHHandleWMActivate.

#include <mutex>

#include "aygshell.h"
#include "gwes/gwes.h"
#include "kernel/current.h"
#include "kernel/machine.h"
#include "shell/desktop.h"

extern "C" {

BOOL WINAPI SHFullScreen(HWND hwnd, DWORD dwState) {
    const device::ThreadContext* context = device::EnterKernel();
    if (!context) {
        return FALSE;
    }
    device::Machine& machine = *context->machine;
    if (!machine.gwes().windows().IsWindow(hwnd)) {
        return FALSE;
    }
    bool changed = false;
    {
        std::lock_guard lock(machine.kernel().Mutex());
        changed = machine.shell().SetFullScreen(hwnd, dwState);
    }
    // Programs re-apply their wishes at every message: only a change repaints.
    if (changed) {
        device::Desktop::Repaint(machine);
    }
    return TRUE;
}

BOOL WINAPI SHHandleWMActivate(HWND, WPARAM, LPARAM, SHACTIVATEINFO*, DWORD) {
    return device::EnterKernel() ? TRUE : FALSE;
}

}  // extern "C"
