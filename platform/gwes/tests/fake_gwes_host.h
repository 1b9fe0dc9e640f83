// A stand-in for the machine: host threads enter as device threads of a
// process, the clock moves only when the test advances it, and waits block on
// a condition variable.
#pragma once

#include <condition_variable>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gwes/gwes_host.h"

namespace device {

class FakeGwesHost : public GwesHost {
  public:
    // Makes the calling host thread device thread `thread` of `process`.
    void Enter(ThreadId thread, ProcessId process);
    void Advance(uint32_t milliseconds);
    // Blocks the test until `count` threads wait and none of them is ready to
    // go on.
    void AwaitWaiting(size_t count);
    std::vector<std::pair<std::string, std::u16string>> Events();

    std::mutex& TableLock() override { return mutex_; }
    ThreadId CurrentThread() const override;
    ProcessId CurrentProcess() const override;
    uint32_t Now() const override { return now_; }
    bool Wait(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready,
              std::optional<uint32_t> deadline) override;
    void WakeWaiters() override { changed_.notify_all(); }
    void LogEvent(const std::string& kind, const std::u16string& detail) override;
    void Track(ThreadId, ProcessId) override {}

  private:
    mutable std::mutex identities_;
    std::map<std::thread::id, std::pair<ThreadId, ProcessId>> threads_;
    std::mutex mutex_;
    std::condition_variable changed_;
    uint32_t now_ = 1000;
    struct Waiter {
        const std::function<bool()>* ready;
        std::optional<uint32_t> deadline;
    };
    bool Satisfied(const Waiter& waiter) const;
    std::vector<const Waiter*> waiters_;
    std::vector<std::pair<std::string, std::u16string>> events_;
};

}  // namespace device
