// Restart and power in the API.
#include "kernel/current.h"
#include "kernel/machine_core.h"
#include "kernel/thread_exit.h"
#include "winbase.h"

using device::EnterKernel;
using device::ThreadContext;

extern "C" {

BOOL WINAPI KernelIoControl(DWORD dwIoControlCode, LPVOID, DWORD, LPVOID, DWORD,
                            LPDWORD lpBytesReturned) {
    const ThreadContext* context = EnterKernel();
    if (!context) {
        return FALSE;
    }
    if (dwIoControlCode != IOCTL_HAL_REBOOT) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    if (lpBytesReturned) {
        *lpBytesReturned = 0;
    }
    {
        std::lock_guard lock(context->machine->kernel().Mutex());
        context->machine->kernel().RequestReboot();
    }
    // The reboot ends every process; a device thread goes at once. A guest
    // (the harness's own thread) carries on.
    if (context->thread->counted) {
        throw device::ThreadExit{0};
    }
    return TRUE;
}

void WINAPI SetCleanRebootFlag(void) {
    const ThreadContext* context = EnterKernel();
    if (!context) {
        return;
    }
    std::lock_guard lock(context->machine->kernel().Mutex());
    context->machine->kernel().SetCleanRebootFlag();
}

void WINAPI GwesPowerOffSystem(void) {
    const ThreadContext* context = EnterKernel();
    if (!context) {
        return;
    }
    std::unique_lock lock(context->machine->kernel().Mutex());
    context->machine->kernel().PowerOff(lock);
}

}  // extern "C"
