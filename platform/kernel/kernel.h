// The device's kernel: processes and threads (host threads), the kernel lock,
// the wait/wake primitive with idle detection, the virtual clock, handles,
// modules, local memory, power and reboot.
//
// The facade keeps the lock, the wait/wake primitive, the clock's driving
// and the life of threads and processes (kernel.cpp, kernel_threads.cpp,
// kernel_power.cpp); its state is held by collaborators, each under the
// kernel lock:
//   ProcessTable       processes and live threads by id (process_table.h)
//   KernelHandleTable  handle values and the open handles
//                      (kernel_handle_table.h)
//   ModuleTable        instances, the core library, libraries loaded into
//                      processes (module_table.h)
//   PowerState         on/off, the time of switching off, the clean-reboot
//                      flag (power_state.h)
//   ThreadActivity     which threads run, for idle detection; waking a
//                      blocked thread; the host side's signal
//                      (thread_activity.h)
//   LocalHeap          LocalAlloc memory by owner (local_heap.h, its own lock)
//
// Locking: one mutex (Mutex()) guards every table of the device, the records
// of kernel_objects.h, the clock's scheduler and the per-thread and
// per-process slots. Code runs program code (window procedures, thread
// routines) only without it.
//
// Waiting: a device thread never blocks on anything but Wait(). Wait marks the
// thread waiting; the machine is idle when no counted device thread runs,
// no reboot is under way, and no wake-up is due. A thread is counted as
// running again the moment it is notified (before it even wakes), so idle is
// never seen while a notified thread has yet to look at its predicate.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "kernel/kernel_handle_table.h"
#include "kernel/kernel_objects.h"
#include "kernel/local_heap.h"
#include "kernel/module_table.h"
#include "kernel/power_state.h"
#include "kernel/process_table.h"
#include "kernel/thread_activity.h"
#include "kernel/virtual_clock.h"
#include "winbase.h"

namespace device {

class MachineCore;
class GuestBinding;

enum class WaitResult {
    Satisfied,  // the predicate holds
    TimedOut,   // the virtual deadline passed first
    Stalled,    // a guest waited in manual mode and nothing left could satisfy it
};

enum class BootKind { Warm, Clean };

class Kernel {
  public:
    Kernel(MachineCore& machine, ClockMode mode);
    Kernel(const Kernel&) = delete;
    Kernel& operator=(const Kernel&) = delete;
    // Shuts down (below) if that has not been done. Guests must have left.
    ~Kernel();
    // Ends every process, waits for every thread and stops the clock's
    // thread; afterwards nothing of the device runs. The machine calls it while the kernel is still
    // reachable through it: the threads that end unwind through code that
    // calls the kernel (a setup library unloading, say). Idempotent.
    void Shutdown();

    // ---- The kernel lock and the wait/wake primitive ------------------------

    std::mutex& Mutex() { return mutex_; }

    // Blocks the calling device thread until `ready()` holds, or until the
    // virtual tick reaches `deadline`. `lock` must hold Mutex(); `ready` is
    // evaluated under it, first before blocking, then after every
    // notification. Throws ThreadExit when the thread is asked to end while
    // (or before) waiting. A guest (a host thread joined to a process) in
    // manual mode drives the clock itself: it runs the device until idle and
    // advances to the next wake-up until `ready` holds, the deadline passes,
    // or nothing is left that could wake it (Stalled). Called from a thread of
    // no device, returns Stalled at once.
    WaitResult Wait(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready,
                    std::optional<Tick> deadline = std::nullopt);
    // Wakes `thread` if it waits so that it re-evaluates its predicate.
    // Requires the lock.
    void Notify(Thread& thread);
    // Wakes every waiting thread. Requires the lock.
    void NotifyAll();

    // ---- The clock ------------------------------------------------------------

    // Requires the lock, except Now().
    VirtualClock& Clock() { return clock_; }
    Tick Now() const { return clock_.Now(); }
    // Runs `action` under the lock when the tick reaches `at`. Requires the lock.
    WakeupId ScheduleWakeup(Tick at, std::function<void()> action);
    bool CancelWakeup(WakeupId id);

    // ---- Driving the device (the harness, or a guest; never a device thread) --

    // Waits until idle, running due wake-ups; false when not idle within
    // `limit` of host time, or when called from a counted device thread.
    static constexpr std::chrono::seconds kIdleLimit{10};
    bool RunUntilIdle(std::chrono::milliseconds limit = kIdleLimit);
    // Manual mode: runs to idle, then each wake-up up to now + `ms` in order,
    // running to idle after each, and leaves the tick at now + `ms`.
    bool AdvanceBy(Tick ms);
    // Manual mode: advances to the earliest wake-up; false when there is none.
    bool AdvanceToNextWakeup();

    // ---- Threads and processes ----------------------------------------------

    struct StartResult {
        std::shared_ptr<Process> process;  // null on failure
        std::shared_ptr<Thread> main_thread;
        DWORD error = ERROR_SUCCESS;
    };
    // Loads the program at `path` (a device path) into a private copy and runs
    // its WinMain on the process's first thread. The module's static
    // initialisers run on the calling thread.
    StartResult StartProcess(std::u16string_view path, std::u16string_view commandLine);
    // Starts a program of the device's own, whose code is part of the device:
    // a process named `path` (no file need exist there) whose first thread
    // runs `body`. It behaves as any other process: GetModuleFileNameW names
    // `path`, libraries load into it, a reboot ends it.
    StartResult StartBuiltin(std::u16string_view path, std::u16string_view commandLine,
                             std::function<DWORD()> body);
    // Starts `routine(parameter)` as a new thread of `process`. Requires the
    // lock. Null when the host cannot make a thread.
    std::shared_ptr<Thread> StartThread(const std::shared_ptr<Process>& process,
                                        LPTHREAD_START_ROUTINE routine, LPVOID parameter);
    // Asks `thread` to end with `exit_code` at its next kernel call. Requires
    // the lock. Guests are never ended.
    void RequestThreadEnd(Thread& thread, DWORD exitCode);
    // Requires the lock.
    std::shared_ptr<Process> FindProcess(DWORD id) const { return processes_.FindProcess(id); }
    std::vector<std::shared_ptr<Process>> Processes() const;

    // Joins the calling host thread to a new hosted process named `path`; with
    // `loadModule`, the module at `path` is loaded as the process's image
    // (its WinMain is not run) so that its resources can be used. Null (with
    // `error`) when the thread already belongs to a device or the module
    // cannot be loaded.
    std::unique_ptr<GuestBinding> JoinAsGuest(std::u16string_view path, bool loadModule,
                                              DWORD& error);

    // ---- Handles ------------------------------------------------------------

    // Requires the lock. Handles are small integers dressed as pointers, owned
    // by a process and closed when it ends.
    HANDLE AddHandle(std::shared_ptr<KernelObject> object, DWORD owner) {
        return handles_.Add(std::move(object), owner);
    }
    std::shared_ptr<KernelObject> FindHandle(HANDLE handle) const { return handles_.Find(handle); }
    bool CloseHandle(HANDLE handle) { return handles_.Close(handle); }

    // ---- Modules ------------------------------------------------------------

    // The module behind an instance handle of any process (or a built-in
    // one), for instance to reach its resources through DlHandle(). Requires
    // the lock.
    std::shared_ptr<Module> FindModule(HINSTANCE instance) const { return modules_.Find(instance); }
    HINSTANCE CoreInstance() const { return modules_.CoreInstance(); }
    // Loads a library into `process` (or counts one more reference).
    HINSTANCE LoadLibraryInto(Process& process, std::u16string_view path, DWORD& error,
                              const std::optional<Sha256Digest>& placed = std::nullopt) {
        return modules_.LoadLibraryInto(process, path, error, placed);
    }
    // What a module file must hash to before it is mapped (the records of
    // the installer, which sits above the kernel). Set while the device is
    // assembled, before any module loads.
    void SetModuleDigests(ModuleTable::DigestSource digests) {
        modules_.SetDigestSource(std::move(digests));
    }
    bool FreeLibraryOf(Process& process, HINSTANCE instance) {
        return modules_.FreeLibraryOf(process, instance);
    }
    // Requires the lock. Null `name` means the process's own module.
    HINSTANCE FindModuleOf(const Process& process, const char16_t* name) const {
        return modules_.FindModuleOf(process, name);
    }

    LocalHeap& Heap() { return heap_; }

    // ---- Power and reboot -----------------------------------------------------

    // Requires the lock.
    void SetCleanRebootFlag() { power_.SetCleanRebootFlag(); }
    // Requires the lock. Starts a reboot on a host thread of its own: every
    // process ends, then the machine boots warm (or clean when the flag was
    // set). A second request while one runs is ignored.
    void RequestReboot();
    bool Rebooting() const { return rebooting_; }
    // Switches the device off: the tick count stops, so no sleeper or timer
    // comes due, while the local time goes on. Requires the lock; nothing
    // happens while off already or rebooting.
    void SwitchOff();
    // Switches off and blocks the calling device thread (lock held) until
    // PowerOn().
    void PowerOff(std::unique_lock<std::mutex>& lock);
    // Switches the device on (without the lock) and tells the machine's
    // power-on listeners; false when it was on.
    bool PowerOn();
    // Require the lock.
    bool PoweredOn() const { return power_.On(); }
    // The local time (VirtualClock::LocalNow) the device was last switched
    // off; empty when it has not been since it booted.
    std::optional<LocalMillis> SwitchedOffAt() const { return power_.SwitchedOffAt(); }

  private:
    friend class GuestBinding;

    WaitResult WaitAs(Thread& self, std::unique_lock<std::mutex>& lock,
                      const std::function<bool()>& ready, std::optional<Tick> deadline,
                      bool interruptible);
    WaitResult DriveUntil(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready,
                          std::optional<Tick> deadline);
    bool AdvanceTo(Tick target);
    void KeepTime();
    void ReapFinishedThreads();

    std::shared_ptr<Thread> LaunchThread(const std::shared_ptr<Process>& process,
                                         std::function<DWORD()> body);
    void RunThread(const std::shared_ptr<Thread>& thread, const std::function<DWORD()>& body);
    void ReleaseThreadSlots(Thread& thread);
    void FinishThread(const std::shared_ptr<Thread>& thread, DWORD exitCode);
    // Ends `process` from `self`, one of its threads: asks the others to end,
    // waits for them, drops the process's slots, libraries and memory, and
    // records the exit.
    void EndProcess(Thread& self, const std::shared_ptr<Process>& process, DWORD exitCode);
    void EndGuest(GuestBinding& guest);
    // Ends every process but the guests' own threads, and waits for them.
    void EndAllProcesses();
    void Reboot(BootKind kind);

    std::shared_ptr<Process> NewProcess(std::u16string_view path);
    void Log(std::string text);

    MachineCore& machine_;
    mutable std::mutex mutex_;
    VirtualClock clock_;
    LocalHeap heap_;

    ThreadActivity activity_;

    ProcessTable processes_;
    std::vector<std::thread> finished_;  // ended, to be joined
    KernelHandleTable handles_;
    ModuleTable modules_;
    PowerState power_;

    bool rebooting_ = false;
    bool shuttingDown_ = false;
    std::thread rebootWorker_;

    std::condition_variable timekeeperCv_;
    std::thread timekeeper_;  // real mode only
};

// A host thread joined to a hosted process (see Kernel::JoinAsGuest). Must be
// destroyed on the thread that joined, before the device; ending it ends the
// process.
class GuestBinding {
  public:
    GuestBinding(const GuestBinding&) = delete;
    GuestBinding& operator=(const GuestBinding&) = delete;
    ~GuestBinding();

    DWORD ProcessId() const;
    HINSTANCE Instance() const;

  private:
    friend class Kernel;
    GuestBinding(Kernel& kernel, MachineCore& machine, std::shared_ptr<Process> process,
                 std::shared_ptr<Thread> thread);

    Kernel& kernel_;
    std::shared_ptr<Process> process_;
    std::shared_ptr<Thread> thread_;
    std::unique_ptr<class ContextBinding> binding_;
};

}  // namespace device
