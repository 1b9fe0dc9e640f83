// Local memory in the API.
#include "kernel/current.h"
#include "kernel/machine_core.h"
#include "winbase.h"

using device::EnterKernel;
using device::ThreadContext;

extern "C" {

HLOCAL WINAPI LocalAlloc(UINT uFlags, UINT uBytes) {
    const ThreadContext* context = EnterKernel();
    if (!context) {
        return nullptr;
    }
    void* block = context->machine->kernel().Heap().Allocate(context->process->id, uBytes,
                                                             (uFlags & LMEM_ZEROINIT) != 0);
    if (!block) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    return block;
}

// Null on success; the block itself when it is not one of LocalAlloc's.
HLOCAL WINAPI LocalFree(HLOCAL hMem) {
    const ThreadContext* context = EnterKernel();
    if (!hMem) {
        return nullptr;
    }
    if (!context || !context->machine->kernel().Heap().Free(hMem)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return hMem;
    }
    return nullptr;
}

}  // extern "C"
