// The device in a window: the screen scaled up, the mouse as the stylus,
// keys as the device's buttons (see key_bindings.h), sounds through SDL.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "interactive_device.h"
#include "window_options.h"

namespace pocketpc {

class SdlFrontEnd {
  public:
    // Runs the window until it is closed: 0, 1 if no window could be opened
    // (the reason goes to `err`), or the status `options.start` ended it with. Where the device is
    // built without SDL2 there is no window, and the call says so and returns 1.
    static int Run(InteractiveDevice& device, const WindowOptions& options, std::ostream& err);
    // Plays WAV sounds through the host's audio output, opened at the first
    // sound (where the host has one); empty without SDL2.
    static std::function<void(std::string_view wav)> SoundPlayer();
    // The keys the window takes, for --help; empty without a window.
    static std::string KeyHelp();
};

}  // namespace pocketpc
