// Modules in the API.
#include <algorithm>
#include <string>

#include "base/utf.h"
#include "kernel/current.h"
#include "kernel/machine_core.h"
#include "winbase.h"

using device::EnterKernel;
using device::Kernel;
using device::ThreadContext;

extern "C" {

// Looks the name up among the current process's modules while holding the kernel lock. A miss
// returns null and sets ERROR_MOD_NOT_FOUND.
HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName) {
    const ThreadContext* context = EnterKernel();
    if (!context) {
        return nullptr;
    }
    Kernel& kernel = context->machine->kernel();
    std::lock_guard lock(kernel.Mutex());
    HINSTANCE instance = kernel.FindModuleOf(*context->process, lpModuleName);
    if (!instance) {
        SetLastError(ERROR_MOD_NOT_FOUND);
    }
    return instance;
}

// Returns the number of characters written, not counting the terminator, or 0 on failure. The
// nSize == 0 check at entry keeps the later nSize - 1 from wrapping to DWORD's maximum.
DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
    const ThreadContext* context = EnterKernel();
    if (!context || !lpFilename || nSize == 0) {
        return 0;
    }
    Kernel& kernel = context->machine->kernel();
    std::u16string path;
    {
        std::lock_guard lock(kernel.Mutex());
        // A null module means the process's own image, whose path comes from the process record
        // rather than from a module.
        HINSTANCE instance = hModule ? hModule : context->process->instance;
        if (instance == context->process->instance) {
            path = context->process->path;
        } else if (std::shared_ptr<device::Module> module = kernel.FindModule(instance)) {
            path = module->DevicePath();
        } else {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
    }
    // Truncated to the buffer, always terminated.
    DWORD copied = std::min<DWORD>(DWORD(path.size()), nSize - 1);
    std::copy_n(path.begin(), copied, lpFilename);
    lpFilename[copied] = u'\0';
    // Example: a 10-character path with nSize 4 copies 3 characters, puts the terminator at index
    // 3, returns 3 and sets ERROR_INSUFFICIENT_BUFFER.
    if (copied < path.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
    }
    return copied;
}

HINSTANCE WINAPI LoadLibraryW(LPCWSTR lpLibFileName) {
    const ThreadContext* context = EnterKernel();
    if (!context || !lpLibFileName || !*lpLibFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    DWORD error = ERROR_SUCCESS;
    Kernel& kernel = context->machine->kernel();
    // LoadLibraryInto reports its failure reason through error, which then becomes the last error.
    HINSTANCE instance = kernel.LoadLibraryInto(*context->process, lpLibFileName, error);
    if (!instance) {
        SetLastError(error);
        return nullptr;
    }
    // first is true only when this process's entry for the instance has exactly one reference,
    // meaning this call did the initial load. Later loads of the same library therefore do not run
    // DllMain again.
    bool first = false;
    {
        std::lock_guard lock(kernel.Mutex());
        for (const device::LoadedLibrary& library : context->process->libraries) {
            first = first || (library.instance == instance && library.references == 1);
        }
    }
    // The library's entry runs outside the kernel lock: it may call the API.
    auto entry =
        first ? reinterpret_cast<DLLMAIN_PROC>(GetProcAddressA(instance, "DllMain")) : nullptr;
    // A library without DllMain counts as initialised. One whose DllMain returns FALSE has this
    // load undone before the call fails with ERROR_DLL_INIT_FAILED.
    if (entry && !entry(instance, DLL_PROCESS_ATTACH, nullptr)) {
        kernel.FreeLibraryOf(*context->process, instance);
        SetLastError(ERROR_DLL_INIT_FAILED);
        return nullptr;
    }
    return instance;
}

BOOL WINAPI FreeLibrary(HMODULE hLibModule) {
    const ThreadContext* context = EnterKernel();
    // Every failure, including a missing kernel context, reports ERROR_INVALID_HANDLE.
    if (!context || !context->machine->kernel().FreeLibraryOf(*context->process, hLibModule)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

void* WINAPI GetProcAddressA(HMODULE hModule, LPCSTR lpProcName) {
    const ThreadContext* context = EnterKernel();
    if (!context || !lpProcName) {
        return nullptr;
    }
    Kernel& kernel = context->machine->kernel();
    std::shared_ptr<device::Module> module;
    {
        std::lock_guard lock(kernel.Mutex());
        module = kernel.FindModule(hModule);
    }
    // The shared_ptr keeps the module alive after the lock is dropped, so the symbol lookup runs
    // unlocked. The error then tells an unknown module apart from a missing symbol.
    void* address = module ? module->Symbol(lpProcName) : nullptr;
    if (!address) {
        SetLastError(module ? ERROR_PROC_NOT_FOUND : ERROR_INVALID_HANDLE);
    }
    return address;
}

void* WINAPI GetProcAddressW(HMODULE hModule, LPCWSTR lpProcName) {
    if (!lpProcName) {
        return nullptr;
    }
    // The UTF-8 temporary lives until the end of this statement, so its c_str stays valid for the
    // whole call. A null name returns null without setting the last error.
    return GetProcAddressA(hModule, device::ToUtf8(lpProcName).c_str());
}

}  // extern "C"
