// The device in a window: the screen scaled up, the mouse as the stylus,
// keys as the device's buttons (see key_bindings.h), sounds through SDL.
#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "interactive_device.h"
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

class SdlFrontEnd {
  public:
    // Runs the window until it is closed: 0, or 1 if no window could be
    // opened (the reason goes to `err`).
    static int Run(InteractiveDevice& device, const WindowOptions& options, std::ostream& err);
};

}  // namespace pocketpc
