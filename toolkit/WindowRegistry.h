// The process-wide map from a window handle to the toolkit object that owns
// the window; every control's window procedure finds its object through it.
#pragma once

#include "windows.h"

class WindowRegistry {
  public:
    static constexpr int kCapacity = 512;

    WindowRegistry();
    virtual ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // Stores the pair at index count; the new count. A full table stores
    // nothing and answers -1, and the caller must not create the control.
    int Add(HWND window, void* object);
    // The new count, or -1 when the window is not in the table. The last
    // entry moves into the freed place.
    int Remove(HWND window);
    // The object of the first entry with this window, or none.
    void* Find(HWND window) const;
    int Count() const { return count; }

  private:
    struct Entry {
        HWND window;
        void* object;
    };
    Entry* entries;
    int count;
};

// The one registry of the process.
extern WindowRegistry g_windowRegistry;
