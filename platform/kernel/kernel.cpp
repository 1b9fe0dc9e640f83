// The kernel's lock, wait/wake primitive, clock and idle detection.
#include "kernel/kernel.h"

#include "kernel/current.h"
#include "kernel/machine_core.h"
#include "kernel/thread_exit.h"

namespace device {

// The module table shares the kernel's own mutex and handle table, and resolves paths and writes
// log lines by calling back through this kernel.
Kernel::Kernel(MachineCore& machine, ClockMode mode)
    : machine_(machine),
      clock_(mode),
      modules_(
          mutex_, handles_, [this](std::u16string_view path) { return machine_.ResolveFile(path); },
          [this](std::string text) { Log(std::move(text)); }) {
    // Only real mode gets a timekeeper thread; in manual mode the clock moves only when the
    // harness or a guest drives it.
    if (mode == ClockMode::Real) {
        timekeeper_ = std::thread([this] { KeepTime(); });
    }
}

Kernel::~Kernel() {
    Shutdown();
}

void Kernel::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock before notifying, so KeepTime sees it at its next check and leaves
        // its loop before the join.
        shuttingDown_ = true;
    }
    timekeeperCv_.notify_all();
    if (timekeeper_.joinable()) {
        timekeeper_.join();
    }
    {
        std::unique_lock lock(mutex_);
        // Waits for a reboot under way to finish before joining its worker and ending processes.
        activity_.HostWait(lock, [this] { return !rebooting_; });
    }
    if (rebootWorker_.joinable()) {
        rebootWorker_.join();
    }
    EndAllProcesses();
    ReapFinishedThreads();
}

WaitResult Kernel::Wait(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready,
                        std::optional<Tick> deadline) {
    Thread* self = CurrentThread();
    // A thread bound to another machine counts as a thread of no device here.
    if (!self || CurrentMachine() != &machine_) {
        return WaitResult::Stalled;
    }
    return WaitAs(*self, lock, ready, deadline, true);
}

WaitResult Kernel::WaitAs(Thread& self, std::unique_lock<std::mutex>& lock,
                          const std::function<bool()>& ready, std::optional<Tick> deadline,
                          bool interruptible) {
    // With interruptible false, an end request is ignored and the wait lasts until ready or timed
    // out.
    auto mustEnd = [&] { return interruptible && self.end_requested.load(); };
    if (mustEnd()) {
        throw ThreadExit{self.end_code.load()};
    }
    if (ready()) {
        return WaitResult::Satisfied;
    }
    // An uncounted thread in manual mode has nobody else to move the clock, so it drives the
    // device itself instead of blocking.
    if (!self.counted && clock_.Mode() == ClockMode::Manual) {
        return DriveUntil(lock, ready, deadline);
    }
    if (deadline && *deadline <= clock_.Now()) {
        return WaitResult::TimedOut;
    }
    std::optional<WakeupId> timer;
    // Reset before arming the timer, so a flag left by an earlier wait cannot end this one.
    self.timed_out = false;
    if (deadline) {
        timer = ScheduleWakeup(*deadline, [this, &self] {
            self.timed_out = true;
            Notify(self);
        });
    }
    // Cancels this wait's wake-up on every way out, including ThreadExit thrown from the loop
    // below.
    struct CancelTimer {
        VirtualClock& clock;
        std::optional<WakeupId>& timer;
        ~CancelTimer() {
            if (timer) {
                clock.Cancel(*timer);
            }
        }
    } cancelTimer{clock_, timer};

    for (;;) {
        // Declared blocked again on every pass, since a notification counts the thread as running
        // again.
        activity_.Blocks(self);
        self.wake.wait(lock, [&] { return self.woken; });
        if (mustEnd()) {
            throw ThreadExit{self.end_code.load()};
        }
        // ready is checked before timed_out, so a predicate that came true together with the
        // deadline is reported as Satisfied.
        if (ready()) {
            return WaitResult::Satisfied;
        }
        if (self.timed_out) {
            return WaitResult::TimedOut;
        }
    }
}

WaitResult Kernel::DriveUntil(std::unique_lock<std::mutex>& lock,
                              const std::function<bool()>& ready, std::optional<Tick> deadline) {
    for (;;) {
        if (ready()) {
            return WaitResult::Satisfied;
        }
        if (deadline && clock_.Now() >= *deadline) {
            return WaitResult::TimedOut;
        }
        // RunUntilIdle takes the kernel mutex itself, so the lock is released around it; device
        // threads may change state meanwhile, hence the recheck.
        lock.unlock();
        bool settled = RunUntilIdle();
        lock.lock();
        // The device did not settle within kIdleLimit of host time, so the guest reports Stalled.
        if (!settled) {
            return WaitResult::Stalled;
        }
        if (ready()) {
            return WaitResult::Satisfied;
        }
        std::optional<Tick> next = clock_.NextWakeup();
        // While switched off, nothing comes due, so advancing the clock could not help.
        if (clock_.Suspended()) {
            return WaitResult::Stalled;
        }
        // Example: at tick 100 with a wake-up at 150 and a deadline of 120, the clock jumps to 120
        // and the next pass times out; with a deadline of 200 it moves to 150 and runs that
        // action.
        if (next && (!deadline || *next <= *deadline)) {
            clock_.MoveTo(*next);
            if (std::optional<VirtualClock::Due> due = clock_.TakeNext(*next)) {
                due->action();
            }
        } else if (deadline) {
            clock_.MoveTo(*deadline);
        } else {
            return WaitResult::Stalled;
        }
    }
}

void Kernel::Notify(Thread& thread) {
    activity_.Wake(thread);
}

void Kernel::NotifyAll() {
    for (const auto& [id, thread] : processes_.LiveThreads()) {
        Notify(*thread);
    }
}

WakeupId Kernel::ScheduleWakeup(Tick at, std::function<void()> action) {
    WakeupId id = clock_.Schedule(at, std::move(action));
    // A sleeping timekeeper may be waiting for a later wake-up; the notification makes it
    // recompute its sleep.
    if (clock_.Mode() == ClockMode::Real) {
        timekeeperCv_.notify_all();
    }
    return id;
}

bool Kernel::CancelWakeup(WakeupId id) {
    return clock_.Cancel(id);
}

bool Kernel::RunUntilIdle(std::chrono::milliseconds limit) {
    Thread* caller = CurrentThread();
    // A counted thread counts as running, so waiting here for idle would wait on itself.
    if (caller && caller->counted) {
        return false;
    }
    auto giveUp = std::chrono::steady_clock::now() + limit;
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            // Idle also requires that no reboot is under way. In manual mode, each wake-up due at
            // the current tick runs under the lock, followed by a fresh wait for idle, since its
            // action may wake threads.
            if (!activity_.HostWaitUntil(lock, giveUp,
                                         [this] { return activity_.Idle() && !rebooting_; })) {
                return false;
            }
            if (clock_.Mode() == ClockMode::Real) {
                break;
            }
            std::optional<VirtualClock::Due> due = clock_.TakeNext(clock_.Now());
            if (!due) {
                break;
            }
            due->action();
        }
    }
    // Joins the ended host threads after the lock is released.
    ReapFinishedThreads();
    return true;
}

bool Kernel::AdvanceTo(Tick target) {
    if (clock_.Mode() != ClockMode::Manual) {
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        if (clock_.Suspended()) {
            return false;
        }
    }
    for (;;) {
        if (!RunUntilIdle()) {
            return false;
        }
        std::lock_guard lock(mutex_);
        std::optional<VirtualClock::Due> due = clock_.TakeNext(target);
        if (!due) {
            // No wake-up is left up to target, so the clock stops exactly at target.
            clock_.MoveTo(target);
            break;
        }
        // The clock moves to each wake-up's own tick before its action runs.
        clock_.MoveTo(due->at);
        due->action();
    }
    // Lets threads woken by the last action settle.
    return RunUntilIdle();
}

bool Kernel::AdvanceBy(Tick ms) {
    {
        std::lock_guard lock(mutex_);
        if (clock_.Suspended()) {
            // While off, the tick must not move; the time is handed to the clock as passed while
            // suspended, and no wake-up runs.
            clock_.PassWhileSuspended(ms);
            return true;
        }
    }
    return AdvanceTo(clock_.Now() + ms);
}

bool Kernel::AdvanceToNextWakeup() {
    if (clock_.Mode() != ClockMode::Manual || !RunUntilIdle()) {
        return false;
    }
    std::optional<Tick> next;
    {
        std::lock_guard lock(mutex_);
        next = clock_.NextWakeup();
    }
    return next && AdvanceTo(*next);
}

void Kernel::KeepTime() {
    std::unique_lock lock(mutex_);
    while (!shuttingDown_) {
        std::optional<Tick> next = clock_.NextWakeup();
        if (clock_.Suspended()) {
            // Switched off: nothing comes due until PowerOn wakes us.
            timekeeperCv_.wait(lock);
        } else if (next && *next <= clock_.Now()) {
            // Runs at most one due wake-up per pass and then rereads the next, since an action may
            // schedule or cancel others.
            if (std::optional<VirtualClock::Due> due = clock_.TakeNext(clock_.Now())) {
                due->action();
            }
        } else if (next) {
            // Sleeps until the host time of the next wake-up; ScheduleWakeup and Shutdown notify
            // to cut the sleep short.
            timekeeperCv_.wait_until(lock, clock_.HostTimeOf(*next));
        } else {
            timekeeperCv_.wait(lock);
        }
    }
}

void Kernel::ReapFinishedThreads() {
    std::vector<std::thread> finished;
    {
        std::lock_guard lock(mutex_);
        // Swapped out under the lock and joined without it, so threads still finishing can take
        // the lock.
        finished.swap(finished_);
    }
    for (std::thread& thread : finished) {
        thread.join();
    }
}

void Kernel::Log(std::string text) {
    machine_.log().Add(Now(), std::move(text));
}

}  // namespace device
