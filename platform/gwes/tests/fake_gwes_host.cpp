/*
 * Implements the test host behind the window system, and all of its state lives in memory. Each
 * host thread is mapped to a device thread and process id under its own identities_ lock. Blocking
 * waits register a Waiter on the table mutex and sleep on one condition variable. Advance,
 * WakeWaiters and every new wait notify that variable. AwaitWaiting uses the same registry to let
 * a test hold until the device threads are truly blocked.
 */
#include "fake_gwes_host.h"

#include <algorithm>

namespace device {

void FakeGwesHost::Enter(ThreadId thread, ProcessId process) {
    std::lock_guard<std::mutex> lock(identities_);
    threads_[std::this_thread::get_id()] = {thread, process};
}

ThreadId FakeGwesHost::CurrentThread() const {
    std::lock_guard<std::mutex> lock(identities_);
    auto it = threads_.find(std::this_thread::get_id());
    // A host thread that never called Enter is reported as thread 0.
    return it == threads_.end() ? 0 : it->second.first;
}

ProcessId FakeGwesHost::CurrentProcess() const {
    std::lock_guard<std::mutex> lock(identities_);
    auto it = threads_.find(std::this_thread::get_id());
    return it == threads_.end() ? 0 : it->second.second;
}

void FakeGwesHost::Advance(uint32_t milliseconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    now_ += milliseconds;
    // Wakes every waiter so it checks its deadline against the new time.
    changed_.notify_all();
}

void FakeGwesHost::AwaitWaiting(size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] {
        // Holds until at least `count` waiters are registered and none of them could run yet, so
        // whatever they were doing has finished. The waiters' ready predicates run on the test
        // thread while mutex_ is held.
        return waiters_.size() >= count &&
               std::none_of(waiters_.begin(), waiters_.end(),
                            [&](const Waiter* w) { return Satisfied(*w); });
    });
}

bool FakeGwesHost::Satisfied(const Waiter& waiter) const {
    // Subtracting in unsigned arithmetic and reading the result as signed keeps deadlines right
    // across the wrap. For example, with now 0x5 and deadline 0xFFFFFFF0 the difference is 0x15,
    // which is not negative, so the waiter is due.
    return (*waiter.ready)() ||
           (waiter.deadline && static_cast<int32_t>(now_ - *waiter.deadline) >= 0);
}

std::vector<std::pair<std::string, std::u16string>> FakeGwesHost::Events() {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

// `lock` must hold mutex_, because changed_ waits on it. The Waiter lives on this stack frame and
// is listed only for the length of the call. The notify lets AwaitWaiting see the new waiter. The
// function always returns true.
bool FakeGwesHost::Wait(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready,
                        std::optional<uint32_t> deadline) {
    Waiter waiter{&ready, deadline};
    waiters_.push_back(&waiter);
    changed_.notify_all();
    changed_.wait(lock, [&] { return Satisfied(waiter); });
    std::erase(waiters_, &waiter);
    return true;
}

void FakeGwesHost::LogEvent(const std::string& kind, const std::u16string& detail) {
    // Takes no lock of its own.
    events_.emplace_back(kind, detail);
}

}  // namespace device
