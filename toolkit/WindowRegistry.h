// The process-wide map from a window handle to the toolkit object that owns
// the window; every control's window procedure finds its control through it.
#pragma once

#include "windows.h"

class Control;

class WindowRegistry {
  public:
    static constexpr int kCapacity = 512;

    WindowRegistry() = default;
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // Stores the pair at index count; the new count. A full table stores
    // nothing and answers -1, and the caller must not create the control.
    int Add(HWND window, Control* control);
    // The new count, or -1 when the window is not in the table. The last
    // entry moves into the freed place.
    int Remove(HWND window);
    // The control of the first entry with this window, or none.
    Control* Find(HWND window) const;
    int Count() const { return count_; }

  private:
    struct Entry {
        HWND window;
        Control* control;
    };
    Entry entries_[kCapacity] = {};
    int count_ = 0;
};

// The one registry of the process.
extern WindowRegistry g_windowRegistry;
