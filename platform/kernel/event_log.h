// The device's event log: an ordered list of lines, each stamped with the
// virtual tick at which it was written. Thread-safe.
#pragma once

#include <cstdint>
#include <functional>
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
    // The lines from the `first`th on (none when there are not that many).
    std::vector<LogLine> LinesFrom(size_t first) const;
    // Called, on the thread that wrote it and without the log's lock, after
    // every new line: a host following the log as it grows is woken by it.
    // Null stops it.
    void SetListener(std::function<void()> listener);
    // True when some line contains `text`.
    bool Contains(std::string_view text) const;

  private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    std::function<void()> listener_;
};

}  // namespace device
