/*
 * Timers are kept in a flat list keyed by window and id, each with its next due tick. Set replaces
 * any earlier timer with the same key. TakeDue yields the earliest due timer the filter accepts,
 * and reschedules it only when removing. NextDue gives the soonest due tick for waiting.
 * TickReached does every tick comparison, so due times keep working across the 32-bit wrap.
 */
#include "gwes/timer_table.h"

#include <algorithm>

namespace device {

UINT TimerTable::Set(HWND hwnd, UINT id, UINT interval, TIMERPROC proc, uint32_t now) {
    // Intervals below kMinimumInterval are raised to it.
    interval = std::max(interval, kMinimumInterval);
    if (hwnd == nullptr) {
        // A windowless timer ignores the id it was given and takes the next nonzero id no
        // windowless timer holds.
        do {
            id = nextFreeId_++;
        } while (id == 0 || std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
                     return t.hwnd == nullptr && t.id == id;
                 }));
    }
    // Killing the same key first makes a repeated Set restart that timer instead of adding a
    // second one.
    Kill(hwnd, id);
    timers_.push_back(Timer{hwnd, id, interval, now + interval, proc});
    return id;
}

bool TimerTable::Kill(HWND hwnd, UINT id) {
    return std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }) > 0;
}

void TimerTable::KillForWindow(HWND hwnd) {
    std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd; });
}

std::optional<MSG> TimerTable::TakeDue(uint32_t now, const MessageFilter& filter, bool remove) {
    Timer* earliest = nullptr;
    for (Timer& t : timers_) {
        if (TickReached(now, t.due) && filter.Matches(t.hwnd, WM_TIMER) &&
            (earliest == nullptr || !TickReached(t.due, earliest->due))) {
            earliest = &t;
        }
    }
    if (earliest == nullptr) {
        return std::nullopt;
    }
    MSG msg{};
    msg.hwnd = earliest->hwnd;
    msg.message = WM_TIMER;
    msg.wParam = earliest->id;
    // The procedure travels in lParam, so dispatch can call it.
    msg.lParam = reinterpret_cast<LPARAM>(earliest->proc);
    msg.time = now;
    if (remove) {
        // The next due tick is counted from now, so a late timer fires once rather than catching
        // up. Without removal, the timer stays due.
        earliest->due = now + earliest->interval;
    }
    return msg;
}

std::optional<uint32_t> TimerTable::NextDue() const {
    std::optional<uint32_t> next;
    for (const Timer& t : timers_) {
        if (!next || !TickReached(t.due, *next)) {
            next = t.due;
        }
    }
    return next;
}

}  // namespace device
