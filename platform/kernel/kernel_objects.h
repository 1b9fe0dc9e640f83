// The records of the kernel's objects: threads and processes. Fields marked
// "lock" are guarded by the kernel lock.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kernel/extension_map.h"
#include "kernel/module.h"
#include "kernel/process_heap.h"
#include "winbase.h"

namespace device {

struct KernelObject {
    virtual ~KernelObject() = default;
};

struct Process;

struct Thread : KernelObject {
    DWORD id = 0;
    std::shared_ptr<Process> process;
    // False for a host thread that joined a process as a guest: it is not
    // counted for idle detection and it is never asked to end.
    bool counted = true;
    std::thread host;  // lock; moved to the kernel's reaper when the thread ends

    // Set (code first) when the thread must end at its next kernel call.
    std::atomic<DWORD> end_code{0};
    std::atomic<bool> end_requested{false};

    bool finishing = false;          // lock; past its routine, no longer asked to end
    bool exited = false;             // lock
    DWORD exit_code = STILL_ACTIVE;  // lock

    // Wait state (lock): `waiting` while blocked in Kernel::Wait; a notifier
    // clears it, sets `woken` and counts the thread as running again.
    bool waiting = false;
    bool woken = false;
    bool timed_out = false;
    std::condition_variable wake;

    // Per-thread data of other subsystems (lock).
    ExtensionMap slots;
};

struct LoadedLibrary {
    HINSTANCE instance = nullptr;
    std::shared_ptr<Module> module;
    int references = 0;
};

struct Process : KernelObject {
    DWORD id = 0;
    std::u16string path;  // device path of the program
    std::u16string command_line;
    HINSTANCE instance = nullptr;
    std::shared_ptr<Module> image;  // null for a hosted process without a module
    // What its modules' new and malloc hand out. Set before its first thread
    // runs; its ending thread drops it once its modules are unloaded (each
    // module copy holds it too). Read without the lock by its own threads.
    std::shared_ptr<ProcessHeap> heap = std::make_shared<ProcessHeap>();
    // A process made for guests (host threads joined to it) rather than
    // started from a program: it has no main thread.
    bool hosted = false;
    DWORD main_thread_id = 0;

    std::vector<std::shared_ptr<Thread>> threads;  // lock; live threads only
    std::vector<LoadedLibrary> libraries;          // lock
    bool ending = false;                           // lock
    bool exited = false;                           // lock
    DWORD exit_code = STILL_ACTIVE;                // lock

    // Per-process data of other subsystems (lock).
    ExtensionMap slots;
};

}  // namespace device
