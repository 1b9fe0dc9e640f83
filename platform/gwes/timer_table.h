// The timers of one thread, on the virtual clock (milliseconds, wrapping like
// the tick count). A timer is due once its time has come; taking its message
// schedules the next one an interval later, so a late thread gets one WM_TIMER,
// not a burst.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gwes/message_filter.h"
#include "winuser.h"

namespace device {

class TimerTable {
  public:
    // Intervals below this run at this period, as on the platform.
    static constexpr UINT kMinimumInterval = 10;

    // With a window, (window, id) names the timer and setting it again
    // restarts it; without one a fresh nonzero id is chosen. Returns the id.
    UINT Set(HWND hwnd, UINT id, UINT interval, TIMERPROC proc, uint32_t now);
    bool Kill(HWND hwnd, UINT id);
    void KillForWindow(HWND hwnd);
    // The WM_TIMER of the earliest due timer that matches; with `remove` the
    // timer is rescheduled. lParam carries the timer procedure.
    std::optional<MSG> TakeDue(uint32_t now, const MessageFilter& filter, bool remove);
    // The earliest time any timer is due.
    std::optional<uint32_t> NextDue() const;
    bool Empty() const { return timers_.empty(); }

  private:
    struct Timer {
        HWND hwnd;
        UINT id;
        UINT interval;
        uint32_t due;
        TIMERPROC proc;
    };
    UINT nextFreeId_ = 1;
    std::vector<Timer> timers_;
};

// Whether tick `a` is at or after tick `b`, across the wrap of the counter.
inline bool TickReached(uint32_t a, uint32_t b) {
    return static_cast<int32_t>(a - b) >= 0;
}

}  // namespace device
