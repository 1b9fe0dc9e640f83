// Which host key stands for which button of the device.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <optional>
#include <span>

#include "shell/hardware_button.h"

namespace pocketpc {

struct KeyBinding {
    SDL_Keycode key;
    // Nothing for the power button, which is not a hardware button of the
    // shell but of the device itself.
    std::optional<device::HardwareButton> button;
    const char* help;
};

// The table README.md documents: F1 to F4 the application buttons, F5
// Record, the arrow keys the direction pad, Return its centre, F12 power.
std::span<const KeyBinding> KeyBindings();
const KeyBinding* FindKeyBinding(SDL_Keycode key);

}  // namespace pocketpc
