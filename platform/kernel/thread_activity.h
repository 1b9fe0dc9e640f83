// Which device threads run, for idle detection: the machine is idle when no
// counted thread runs. A thread stops counting when it blocks in the
// kernel's Wait and counts again the moment it is woken, before it even
// looks at its predicate, so idle is never seen while a woken thread has
// yet to decide whether to go on.
//
// Owns: the count of counted threads that run, and the signal the host
// side waits on (for idle, a process's end, a reboot's end).
// Lock: the kernel lock, held by the caller for every call; the host side
// waits with it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "kernel/kernel_objects.h"

namespace device {

class ThreadActivity {
  public:
    // A counted thread has been launched: it runs.
    void Launched() { ++running_; }
    // The thread has finished: it no longer runs.
    void Left(const Thread& thread);
    // The calling thread blocks until woken.
    void Blocks(Thread& self);
    // Wakes the thread if it is blocked.
    void Wake(Thread& thread);
    bool Idle() const { return running_ == 0; }

    // The host side: something it waits for may have changed.
    void TellHost() { host_.notify_all(); }
    template <typename Predicate>
    void HostWait(std::unique_lock<std::mutex>& lock, Predicate ready) {
        host_.wait(lock, ready);
    }
    template <typename Predicate>
    bool HostWaitUntil(std::unique_lock<std::mutex>& lock,
                       std::chrono::steady_clock::time_point giveUp, Predicate ready) {
        return host_.wait_until(lock, giveUp, ready);
    }

  private:
    // Counted threads not blocked.
    int running_ = 0;
    std::condition_variable host_;
};

}  // namespace device
