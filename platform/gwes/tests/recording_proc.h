// A window procedure for tests that records every message it gets and hands
// the rest to the window system's default handling.
#pragma once

#include <mutex>
#include <vector>

#include "gwes/window_system.h"

namespace device {

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class MessageLog {
  public:
    void Add(const Received& r) {
        std::lock_guard<std::mutex> lock(mutex_);
        log_.push_back(r);
    }
    // The messages numbered `message` (all when 0), oldest first.
    std::vector<Received> Of(UINT message) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<Received> out;
        for (const Received& r : log_) {
            if (message == 0 || r.message == message) {
                out.push_back(r);
            }
        }
        return out;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        log_.clear();
    }

  private:
    std::mutex mutex_;
    std::vector<Received> log_;
};

// The window system and log that RecordingProc uses; one test at a time.
struct RecordingTarget {
    WindowSystem* system = nullptr;
    MessageLog log;
};

inline RecordingTarget& Recording() {
    static RecordingTarget target;
    return target;
}

// A class procedure that records every message, then does the default.
inline LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Recording().log.Add(Received{hwnd, message, wParam, lParam});
    return Recording().system->DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace device
