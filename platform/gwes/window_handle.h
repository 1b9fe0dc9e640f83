// Window handles are small integers dressed as pointers: the window's id times
// four, so the lowest bit is free for the platform's "bring owned windows
// along" form of a handle, and HWND_TOPMOST (-1), HWND_NOTOPMOST (-2) and
// HWND_BOTTOM (1) never name a window.
#pragma once

#include <cstdint>

#include "windef.h"

namespace device {

using WindowId = uint32_t;
// Device threads and processes as the kernel numbers them; 0 is none.
using ThreadId = uint32_t;
using ProcessId = uint32_t;

inline HWND HandleOfWindow(WindowId id) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(id) << 2);
}

inline WindowId WindowOfHandle(HWND hwnd) {
    uintptr_t value = reinterpret_cast<uintptr_t>(hwnd);
    if (value > (uintptr_t{UINT32_MAX} << 2)) {
        return 0;
    }
    return static_cast<WindowId>(value >> 2);
}

inline bool HandleHasLowBit(HWND hwnd) {
    return (reinterpret_cast<uintptr_t>(hwnd) & 1) != 0;
}

}  // namespace device
