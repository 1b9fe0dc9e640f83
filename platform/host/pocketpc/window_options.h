// How the device's window is shown.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pen_file.h"

namespace pocketpc {

struct WindowOptions {
    // 0: the largest whole scale at which the device fits the display.
    int scale = 0;
    // Closes the window after this many frames (for tests); otherwise the
    // window runs until it is closed.
    std::optional<int> frames;
    // Pen events fed to the device at their times, counted from the first
    // frame, as if drawn with the mouse.
    std::vector<PenEvent> replay;
    // Where to save the window's picture (the body with the screen, at
    // scale 1) as a PNG when it closes; nothing: not saved.
    std::string picture;
    // Called once the window (and with it the display connection) is open,
    // before the first frame: it opens the device (and confines the process
    // first). A status other than 0 ends the run with it.
    std::function<int()> start;
    // Plays a sound the device played (its WAV bytes); empty: the window
    // plays it itself.
    std::function<void(std::string_view wav)> play;
};

}  // namespace pocketpc
