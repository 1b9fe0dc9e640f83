/*
 * Appends tick-stamped lines under a mutex and hands out copies, so readers never hold references
 * into the growing vector. The listener is called after the lock is released, so it may read the
 * log again.
 */
#include "kernel/event_log.h"

#include <algorithm>

namespace device {

void EventLog::Add(uint64_t tick, std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::function<void()> listener;
    {
        std::lock_guard lock(mutex_);
        lines_.push_back({tick, std::move(text)});
        // Copied while the lock is held, so a concurrent SetListener cannot swap it out while it
        // is being called.
        listener = listener_;
    }
    if (listener) {
        listener();
    }
}

std::vector<LogLine> EventLog::LinesFrom(size_t first) const {
    std::lock_guard lock(mutex_);
    if (first >= lines_.size()) {
        return {};
    }
    return {lines_.begin() + static_cast<ptrdiff_t>(first), lines_.end()};
}

void EventLog::SetListener(std::function<void()> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

std::vector<LogLine> EventLog::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool EventLog::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.text.find(text) != std::string::npos;
    });
}

}  // namespace device
