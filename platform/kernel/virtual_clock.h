// The device's clock: a tick count in milliseconds, the local time, and a
// scheduler of wake-ups ordered by tick. In real mode the tick follows the
// host's steady clock; in manual mode it moves only by MoveTo. While the
// device is switched off the tick stands still and the local time goes on.
// Everything but Now() is guarded by the kernel lock.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "kernel/civil_time.h"
#include "winbase.h"

namespace device {

enum class ClockMode { Manual, Real };
using Tick = uint64_t;
using WakeupId = uint64_t;

class VirtualClock {
  public:
    struct Due {
        Tick at = 0;
        std::function<void()> action;
    };

    explicit VirtualClock(ClockMode mode);

    ClockMode Mode() const { return mode_; }
    // Safe without the kernel lock.
    Tick Now() const;
    // Manual mode: moves the tick forward to `tick`; never backwards.
    void MoveTo(Tick tick);

    // Runs `action` (under the kernel lock, on whichever thread drives the
    // clock) once the tick reaches `at`. Wake-ups due at the same tick run in
    // the order they were scheduled.
    WakeupId Schedule(Tick at, std::function<void()> action);
    // False when the wake-up already ran or was cancelled.
    bool Cancel(WakeupId id);
    std::optional<Tick> NextWakeup() const;
    // Removes and hands out the earliest wake-up due at or before `limit`.
    std::optional<Due> TakeNext(Tick limit);
    // Real mode: the host time at which `tick` comes.
    std::chrono::steady_clock::time_point HostTimeOf(Tick tick) const;

    // Switched off: the tick stops (no wake-up comes due) while the local
    // time goes on. Suspend and Resume come in pairs.
    void Suspend();
    void Resume();
    bool Suspended() const { return suspended_.load(); }
    // Manual mode, while suspended: `ms` of local time pass.
    void PassWhileSuspended(Tick ms);

    SYSTEMTIME LocalTime() const;
    // The local time as milliseconds since the clock's epoch, for measuring
    // spans that run on while the device is off.
    LocalMillis LocalNow() const;
    // False (and nothing changes) for an invalid time.
    bool SetLocalTime(const SYSTEMTIME& time);

  private:
    ClockMode mode_;
    std::chrono::steady_clock::time_point origin_;
    std::atomic<Tick> manualNow_{0};
    // Real mode: host milliseconds spent switched off, which the tick skips.
    std::atomic<int64_t> offMillis_{0};
    std::atomic<bool> suspended_{false};
    std::atomic<Tick> frozenTick_{0};
    std::chrono::steady_clock::time_point suspendedAt_;
    LocalMillis localBase_;
    Tick localBaseTick_ = 0;
    std::map<std::pair<Tick, WakeupId>, std::function<void()>> queue_;
    std::map<WakeupId, Tick> index_;
    WakeupId nextId_ = 1;
};

}  // namespace device
