// Power, memory and store figures in the API.
#include "kernel/current.h"
#include "kernel/machine_core.h"
#include "winbase.h"

using device::EnterKernel;
using device::ThreadContext;

extern "C" {

BOOL WINAPI GetSystemPowerStatusEx(PSYSTEM_POWER_STATUS_EX pstatus, BOOL) {
    const ThreadContext* context = EnterKernel();
    if (!context || !pstatus) {
        return FALSE;
    }
    *pstatus = context->machine->status().Power();
    return TRUE;
}

void WINAPI GlobalMemoryStatus(LPMEMORYSTATUS lpBuffer) {
    const ThreadContext* context = EnterKernel();
    if (!context || !lpBuffer) {
        return;
    }
    *lpBuffer = context->machine->status().Memory();
}

BOOL WINAPI GetStoreInformation(LPSTORE_INFORMATION lpsi) {
    const ThreadContext* context = EnterKernel();
    if (!context || !lpsi) {
        return FALSE;
    }
    *lpsi = context->machine->status().Store();
    return TRUE;
}

}  // extern "C"
