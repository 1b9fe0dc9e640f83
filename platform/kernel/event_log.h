// The device's event log: an ordered list of lines, each stamped with the
// virtual tick at which it was written. Thread-safe.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace device {

struct LogLine {
    uint64_t tick = 0;
    std::string text;  // UTF-8, one line, no line break
};

class EventLog {
  public:
    void Add(uint64_t tick, std::string text);
    std::vector<LogLine> Lines() const;
    // True when some line contains `text`.
    bool Contains(std::string_view text) const;

  private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace device
