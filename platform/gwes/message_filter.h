// Which messages a GetMessageW or PeekMessageW call asks for.
#pragma once

#include "winuser.h"

namespace device {

struct MessageFilter {
    HWND hwnd = nullptr;  // nullptr: every window of the thread and thread messages
    UINT min = 0;         // min and max both 0: every message number
    UINT max = 0;

    bool Matches(HWND target, UINT message) const {
        if (hwnd != nullptr && target != hwnd) {
            return false;
        }
        return (min == 0 && max == 0) || (message >= min && message <= max);
    }
};

}  // namespace device
