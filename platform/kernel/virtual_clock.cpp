/*
 * Derives the tick either from a stored manual value or from the host's steady clock minus the
 * host time spent suspended. The local time is a base plus the ticks since that base was set.
 * Suspend freezes the tick and notes when. Resume adds the off span to both offMillis_ and
 * localBase_, so the tick resumes where it stopped while the local time has moved on. Wake-ups sit
 * in queue_, keyed by (tick, id), and index_ maps each id back to its tick so Cancel can rebuild
 * the key.
 */
#include "kernel/virtual_clock.h"

namespace device {

namespace {

// A manual clock starts on a fixed date so that runs are reproducible:
// Monday 5 January 2004, 09:00:00.
constexpr SYSTEMTIME kManualStart = {2004, 1, 1, 5, 9, 0, 0, 0};

}  // namespace

VirtualClock::VirtualClock(ClockMode mode)
    : mode_(mode),
      origin_(std::chrono::steady_clock::now()),
      localBase_(mode == ClockMode::Real ? HostLocalNow() : *FromSystemTime(kManualStart)) {}

Tick VirtualClock::Now() const {
    if (mode_ == ClockMode::Manual) {
        return manualNow_.load();
    }
    if (suspended_.load()) {
        return frozenTick_.load();
    }
    // Example: 10000 ms since origin_ with 3000 ms spent off gives tick 7000.
    return Tick(std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - origin_)
                    .count() -
                offMillis_.load());
}

void VirtualClock::Suspend() {
    if (suspended_.load()) {
        return;
    }
    // Now() is read before suspended_ is set, so it still computes the live tick, and that tick
    // becomes the frozen one.
    frozenTick_.store(Now());
    suspendedAt_ = std::chrono::steady_clock::now();
    suspended_.store(true);
}

void VirtualClock::Resume() {
    if (!suspended_.load()) {
        return;
    }
    if (mode_ == ClockMode::Real) {
        const auto off = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - suspendedAt_)
                             .count();
        // During the suspension LocalNow added this same span on the fly, so folding it into the
        // base keeps the local time continuous after resuming.
        localBase_ += LocalMillis(off);
        offMillis_.fetch_add(off);
    }
    suspended_.store(false);
}

void VirtualClock::PassWhileSuspended(Tick ms) {
    // Ignored outside a manual-mode suspension; in real mode the host clock supplies the off span.
    if (mode_ == ClockMode::Manual && suspended_.load()) {
        localBase_ += LocalMillis(ms);
    }
}

void VirtualClock::MoveTo(Tick tick) {
    if (mode_ == ClockMode::Manual && tick > manualNow_.load()) {
        manualNow_.store(tick);
    }
}

WakeupId VirtualClock::Schedule(Tick at, std::function<void()> action) {
    WakeupId id = nextId_++;
    queue_.emplace(std::make_pair(at, id), std::move(action));
    index_.emplace(id, at);
    return id;
}

bool VirtualClock::Cancel(WakeupId id) {
    auto found = index_.find(id);
    if (found == index_.end()) {
        return false;
    }
    // Erasing needs the full (tick, id) key, and index_ supplies the tick.
    queue_.erase({found->second, id});
    index_.erase(found);
    return true;
}

std::optional<Tick> VirtualClock::NextWakeup() const {
    if (queue_.empty()) {
        return std::nullopt;
    }
    return queue_.begin()->first.first;
}

std::optional<VirtualClock::Due> VirtualClock::TakeNext(Tick limit) {
    if (queue_.empty() || queue_.begin()->first.first > limit) {
        return std::nullopt;
    }
    auto node = queue_.extract(queue_.begin());
    index_.erase(node.key().second);
    return Due{node.key().first, std::move(node.mapped())};
}

std::chrono::steady_clock::time_point VirtualClock::HostTimeOf(Tick tick) const {
    // Inverse of Now() in real mode: tick 7000 with 3000 ms off maps to origin_ + 10000 ms.
    return origin_ + std::chrono::milliseconds(tick) + std::chrono::milliseconds(offMillis_.load());
}

LocalMillis VirtualClock::LocalNow() const {
    // While a real clock is suspended the tick is frozen, so the host time elapsed since
    // suspendedAt_ is added separately.
    LocalMillis now = localBase_ + LocalMillis(Now() - localBaseTick_);
    if (mode_ == ClockMode::Real && suspended_.load()) {
        now += LocalMillis(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - suspendedAt_)
                               .count());
    }
    return now;
}

SYSTEMTIME VirtualClock::LocalTime() const {
    return ToSystemTime(LocalNow());
}

bool VirtualClock::SetLocalTime(const SYSTEMTIME& time) {
    std::optional<LocalMillis> millis = FromSystemTime(time);
    if (!millis) {
        return false;
    }
    localBase_ = *millis;
    // Recording the tick at which the base was set makes later LocalNow calls count forward from
    // this moment.
    localBaseTick_ = Now();
    return true;
}

}  // namespace device
