// Power, memory and store figures in the API.
#include <algorithm>
#include <cstdint>

#include "kernel/current.h"
#include "kernel/machine_core.h"
#include "winbase.h"

using device::EnterKernel;
using device::ThreadContext;

namespace {

DWORD ClampedToDword(uint64_t bytes) {
    return static_cast<DWORD>(std::min<uint64_t>(bytes, UINT32_MAX));
}

}  // namespace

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

// The figures the store's writes are held to: its size is its capacity, and
// what is free is what a write may still add.
BOOL WINAPI GetStoreInformation(LPSTORE_INFORMATION lpsi) {
    const ThreadContext* context = EnterKernel();
    if (!context || !lpsi) {
        return FALSE;
    }
    const device::ObjectStore& store = context->machine->store();
    lpsi->dwStoreSize = ClampedToDword(store.Capacity());
    lpsi->dwFreeSize = ClampedToDword(store.Room());
    return TRUE;
}

}  // extern "C"
