/*
 * Adapts the kernel to the window system's host interface. The table lock is the kernel's mutex,
 * and the clock is the kernel's tick cut to 32 bits. Waits go through the kernel's wait, with the
 * deadline widened back to 64 bits. Thread and process ids are 0 unless the caller runs on this
 * host's machine. Track hangs end notices on the current thread and process, and their destructors
 * call back into the attached WindowSystem. Attach must therefore come before Track, or the
 * notices carry a null system and report nothing.
 */
#include "gwes/kernel_gwes_host.h"

#include "base/utf.h"
#include "gwes/window_system.h"
#include "kernel/current.h"
#include "kernel/kernel_objects.h"
#include "kernel/machine_core.h"

namespace device {

namespace {

// Hung on a thread (or process) that uses the window system; the kernel
// destroys it, without its lock, when the thread (or process) ends.
struct ThreadEndNotice {
    // Null makes the destructor do nothing; Track copies the host's attached system here.
    WindowSystem* system = nullptr;
    ThreadId thread = 0;
    // The kernel runs this without its mutex, which is also the table lock, so ThreadEnded is
    // entered with that lock free.
    ~ThreadEndNotice() {
        if (system != nullptr) {
            system->ThreadEnded(thread);
        }
    }
};

struct ProcessEndNotice {
    WindowSystem* system = nullptr;
    ProcessId process = 0;
    ~ProcessEndNotice() {
        if (system != nullptr) {
            system->ProcessEnded(process);
        }
    }
};

}  // namespace

KernelGwesHost::KernelGwesHost(MachineCore& machine)
    : machine_(machine), kernel_(machine.kernel()) {}

std::mutex& KernelGwesHost::TableLock() {
    return kernel_.Mutex();
}

ThreadId KernelGwesHost::CurrentThread() const {
    Thread* thread = device::CurrentThread();
    // Code running on another machine, or outside any thread, counts as thread 0.
    return thread != nullptr && CurrentMachine() == &machine_ ? thread->id : 0;
}

ProcessId KernelGwesHost::CurrentProcess() const {
    Process* process = device::CurrentProcess();
    return process != nullptr && CurrentMachine() == &machine_ ? process->id : 0;
}

uint32_t KernelGwesHost::Now() const {
    // This drops the kernel tick's high 32 bits, so the value wraps; Wait reads deadlines in this
    // wrapped form.
    return static_cast<uint32_t>(kernel_.Now());
}

bool KernelGwesHost::Wait(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready,
                          std::optional<uint32_t> deadline) {
    std::optional<Tick> until;
    if (deadline) {
        // The window system counts in the 32-bit tick; the kernel in 64 bits.
        const Tick now = kernel_.Now();
        // The signed difference from the truncated now tells how far ahead the deadline is, even
        // across a wrap. A deadline of 5 when now's low bits are 0xFFFFFFFE is 7 ticks ahead. A
        // past or equal deadline gives now, which times out at once.
        const int32_t ahead = static_cast<int32_t>(*deadline - static_cast<uint32_t>(now));
        until = ahead > 0 ? now + static_cast<Tick>(ahead) : now;
    }
    // Only WaitResult::Stalled gives false; every other outcome of the kernel's wait gives true.
    return kernel_.Wait(lock, ready, until) != WaitResult::Stalled;
}

void KernelGwesHost::WakeWaiters() {
    kernel_.NotifyAll();
}

void KernelGwesHost::LogEvent(const std::string& kind, const std::u16string& detail) {
    machine_.Log(kind + ": " + ToUtf8(detail));
}

void KernelGwesHost::Track(ThreadId thread, ProcessId process) {
    if (CurrentMachine() != &machine_) {
        return;
    }
    Thread* current = device::CurrentThread();
    // Only the calling thread can be tagged; a thread id other than the current one is ignored.
    // The process is handled the same way below.
    if (thread != 0 && current != nullptr && current->id == thread) {
        ThreadEndNotice& notice = current->slots.Get<ThreadEndNotice>();
        notice.system = system_;
        notice.thread = thread;
    }
    Process* owner = device::CurrentProcess();
    if (process != 0 && owner != nullptr && owner->id == process) {
        ProcessEndNotice& notice = owner->slots.Get<ProcessEndNotice>();
        notice.system = system_;
        notice.process = process;
    }
}

}  // namespace device
