// The device's clock in the API.
#include "kernel/current.h"
#include "kernel/machine_core.h"
#include "winbase.h"

using device::EnterKernel;
using device::ThreadContext;

extern "C" {

DWORD WINAPI GetTickCount(void) {
    const ThreadContext* context = EnterKernel();
    // Returns the kernel's current tick converted to DWORD, or 0 without a kernel context.
    return context ? DWORD(context->machine->kernel().Now()) : 0;
}

void WINAPI GetLocalTime(LPSYSTEMTIME lpSystemTime) {
    const ThreadContext* context = EnterKernel();
    if (!context || !lpSystemTime) {
        return;
    }
    device::Kernel& kernel = context->machine->kernel();
    // The clock is read under the kernel lock, the same lock SetLocalTime holds while changing it.
    std::lock_guard lock(kernel.Mutex());
    *lpSystemTime = kernel.Clock().LocalTime();
}

// The device keeps no time zone: system time is local time.
void WINAPI GetSystemTime(LPSYSTEMTIME lpSystemTime) {
    GetLocalTime(lpSystemTime);
}

BOOL WINAPI SetLocalTime(const SYSTEMTIME* lpSystemTime) {
    const ThreadContext* context = EnterKernel();
    if (!context || !lpSystemTime) {
        return FALSE;
    }
    device::Kernel& kernel = context->machine->kernel();
    std::lock_guard lock(kernel.Mutex());
    // The clock judges the SYSTEMTIME. A value it rejects becomes ERROR_INVALID_PARAMETER and
    // makes the call return FALSE.
    if (!kernel.Clock().SetLocalTime(*lpSystemTime)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

}  // extern "C"
