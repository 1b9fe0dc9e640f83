// Threads, processes, waiting and handles of the API.
#include <functional>
#include <optional>

#include "kernel/current.h"
#include "kernel/machine_core.h"
#include "kernel/thread_exit.h"
#include "winbase.h"

using device::EnterKernel;
using device::Kernel;
using device::KernelObject;
using device::Process;
using device::Thread;
using device::ThreadContext;

namespace {

// INFINITE means no deadline. Otherwise the deadline is a tick that many milliseconds ahead: Now()
// 5000 and 250 ms give 5250.
std::optional<device::Tick> DeadlineAfter(const Kernel& kernel, DWORD milliseconds) {
    if (milliseconds == INFINITE) {
        return std::nullopt;
    }
    return kernel.Now() + milliseconds;
}

// The exit code of the thread or process (`Object`) behind `handle`.
template <typename Object>
BOOL ReadExitCode(HANDLE handle, LPDWORD exitCode) {
    const ThreadContext* context = EnterKernel();
    if (!context || !exitCode) {
        return FALSE;
    }
    Kernel& kernel = context->machine->kernel();
    std::lock_guard lock(kernel.Mutex());
    // The cast checks what kind of object the handle names. A thread handle passed to
    // GetExitCodeProcess, or the reverse, fails like an unknown handle with ERROR_INVALID_HANDLE.
    auto object = std::dynamic_pointer_cast<Object>(kernel.FindHandle(handle));
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *exitCode = object->exit_code;
    return TRUE;
}

}  // namespace

extern "C" {

HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES, DWORD, LPTHREAD_START_ROUTINE lpStartAddr,
                           LPVOID lpvThreadParam, DWORD, LPDWORD lpIDThread) {
    const ThreadContext* context = EnterKernel();
    if (!context || !lpStartAddr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Kernel& kernel = context->machine->kernel();
    // Starting the thread and registering its handle happen under one hold of the kernel lock. The
    // handle belongs to the creating process.
    std::lock_guard lock(kernel.Mutex());
    std::shared_ptr<Thread> thread =
        kernel.StartThread(context->process, lpStartAddr, lpvThreadParam);
    if (!thread) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (lpIDThread) {
        *lpIDThread = thread->id;
    }
    return kernel.AddHandle(thread, context->process->id);
}

BOOL WINAPI TerminateThread(HANDLE hThread, DWORD dwExitCode) {
    const ThreadContext* context = EnterKernel();
    if (!context) {
        return FALSE;
    }
    Kernel& kernel = context->machine->kernel();
    std::lock_guard lock(kernel.Mutex());
    auto thread = std::dynamic_pointer_cast<Thread>(kernel.FindHandle(hThread));
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A counted thread ending itself unwinds by exception, which also releases the lock guard. Any
    // other thread, including the caller's own uncounted one, gets an end request through the
    // kernel instead.
    if (thread == context->thread && thread->counted) {
        throw device::ThreadExit{dwExitCode};
    }
    kernel.RequestThreadEnd(*thread, dwExitCode);
    return TRUE;
}

void WINAPI ExitThread(DWORD dwExitCode) {
    const ThreadContext* context = EnterKernel();
    // Only a counted device thread leaves here. Without a context, or on an uncounted thread, the
    // call simply returns.
    if (context && context->thread->counted) {
        throw device::ThreadExit{dwExitCode};
    }
}

BOOL WINAPI GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
    return ReadExitCode<Thread>(hThread, lpExitCode);
}

BOOL WINAPI GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
    return ReadExitCode<Process>(hProcess, lpExitCode);
}

BOOL WINAPI CloseHandle(HANDLE hObject) {
    const ThreadContext* context = EnterKernel();
    if (!context) {
        return FALSE;
    }
    Kernel& kernel = context->machine->kernel();
    std::lock_guard lock(kernel.Mutex());
    // kernel.CloseHandle decides whether the handle is valid, and a refused one reports
    // ERROR_INVALID_HANDLE.
    if (!kernel.CloseHandle(hObject)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    const ThreadContext* context = EnterKernel();
    if (!context) {
        return WAIT_FAILED;
    }
    Kernel& kernel = context->machine->kernel();
    std::unique_lock lock(kernel.Mutex());
    std::shared_ptr<KernelObject> object = kernel.FindHandle(hHandle);
    // Only thread and process handles can be waited on here. Each lambda holds its own shared_ptr,
    // so the object outlives a CloseHandle made during the wait.
    std::function<bool()> signalled;
    if (auto thread = std::dynamic_pointer_cast<Thread>(object)) {
        signalled = [thread] { return thread->exited; };
    } else if (auto process = std::dynamic_pointer_cast<Process>(object)) {
        signalled = [process] { return process->exited; };
    } else {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    switch (kernel.Wait(lock, signalled, DeadlineAfter(kernel, dwMilliseconds))) {
        case device::WaitResult::Satisfied:
            return WAIT_OBJECT_0;
        case device::WaitResult::TimedOut:
            return WAIT_TIMEOUT;
        // Stalled falls through to WAIT_FAILED without a last error being set.
        case device::WaitResult::Stalled:
            break;
    }
    return WAIT_FAILED;
}

DWORD WINAPI GetCurrentThreadId(void) {
    const ThreadContext* context = EnterKernel();
    // Returns 0 when the caller has no kernel context.
    return context ? context->thread->id : 0;
}

DWORD WINAPI GetCurrentProcessId(void) {
    const ThreadContext* context = EnterKernel();
    return context ? context->process->id : 0;
}

void WINAPI Sleep(DWORD dwMilliseconds) {
    const ThreadContext* context = EnterKernel();
    if (!context || dwMilliseconds == 0) {
        return;
    }
    Kernel& kernel = context->machine->kernel();
    std::unique_lock lock(kernel.Mutex());
    // The predicate is never true, so only the deadline ends the wait. A zero delay returns
    // earlier, before the lock is taken.
    kernel.Wait(
        lock, [] { return false; }, DeadlineAfter(kernel, dwMilliseconds));
}

BOOL WINAPI CreateProcessW(LPCWSTR pszImageName, LPCWSTR pszCmdLine, LPSECURITY_ATTRIBUTES,
                           LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID, LPWSTR, LPVOID,
                           LPPROCESS_INFORMATION pProcInfo) {
    const ThreadContext* context = EnterKernel();
    if (!context || !pszImageName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Kernel& kernel = context->machine->kernel();
    // StartProcess is called without this function holding the kernel lock. A null command line
    // becomes empty, and a failure's own error code becomes the last error.
    Kernel::StartResult started = kernel.StartProcess(pszImageName, pszCmdLine ? pszCmdLine : u"");
    if (!started.process) {
        SetLastError(started.error);
        return FALSE;
    }
    // Handles are made only when the caller asks for them, and they are owned by the calling
    // process. The thread id comes from the new process's main_thread_id.
    if (pProcInfo) {
        std::lock_guard lock(kernel.Mutex());
        DWORD owner = context->process->id;
        pProcInfo->hProcess = kernel.AddHandle(started.process, owner);
        pProcInfo->hThread = kernel.AddHandle(started.main_thread, owner);
        pProcInfo->dwProcessId = started.process->id;
        pProcInfo->dwThreadId = started.process->main_thread_id;
    }
    return TRUE;
}

}  // extern "C"
