// How the device's window is shown.
#pragma once

#include <optional>
#include <vector>

#include "pen_file.h"

namespace pocketpc {

struct WindowOptions {
    int scale = 2;
    // Closes the window after this many frames (for tests); otherwise the
    // window runs until it is closed.
    std::optional<int> frames;
    // Pen events fed to the device at their times, counted from the first
    // frame, as if drawn with the mouse.
    std::vector<PenEvent> replay;
};

}  // namespace pocketpc
