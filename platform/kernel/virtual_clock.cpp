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
      local_base_(mode == ClockMode::Real ? HostLocalNow() : *FromSystemTime(kManualStart)) {}

Tick VirtualClock::Now() const {
    if (mode_ == ClockMode::Manual) {
        return manual_now_.load();
    }
    if (suspended_.load()) {
        return frozen_tick_.load();
    }
    return Tick(std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - origin_)
                    .count() -
                off_millis_.load());
}

void VirtualClock::Suspend() {
    if (suspended_.load()) {
        return;
    }
    frozen_tick_.store(Now());
    suspended_at_ = std::chrono::steady_clock::now();
    suspended_.store(true);
}

void VirtualClock::Resume() {
    if (!suspended_.load()) {
        return;
    }
    if (mode_ == ClockMode::Real) {
        const auto off = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - suspended_at_)
                             .count();
        local_base_ += LocalMillis(off);
        off_millis_.fetch_add(off);
    }
    suspended_.store(false);
}

void VirtualClock::PassWhileSuspended(Tick ms) {
    if (mode_ == ClockMode::Manual && suspended_.load()) {
        local_base_ += LocalMillis(ms);
    }
}

void VirtualClock::MoveTo(Tick tick) {
    if (mode_ == ClockMode::Manual && tick > manual_now_.load()) {
        manual_now_.store(tick);
    }
}

WakeupId VirtualClock::Schedule(Tick at, std::function<void()> action) {
    WakeupId id = next_id_++;
    queue_.emplace(std::make_pair(at, id), std::move(action));
    index_.emplace(id, at);
    return id;
}

bool VirtualClock::Cancel(WakeupId id) {
    auto found = index_.find(id);
    if (found == index_.end()) {
        return false;
    }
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
    return origin_ + std::chrono::milliseconds(tick) +
           std::chrono::milliseconds(off_millis_.load());
}

LocalMillis VirtualClock::LocalNow() const {
    LocalMillis now = local_base_ + LocalMillis(Now() - local_base_tick_);
    if (mode_ == ClockMode::Real && suspended_.load()) {
        now += LocalMillis(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - suspended_at_)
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
    local_base_ = *millis;
    local_base_tick_ = Now();
    return true;
}

}  // namespace device
