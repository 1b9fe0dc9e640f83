#include "key_bindings.h"

namespace pocketpc {

namespace {

using device::HardwareButton;

const KeyBinding kBindings[] = {
    {SDLK_F1, HardwareButton::App1, "F1: application button 1"},
    {SDLK_F2, HardwareButton::App2, "F2: application button 2"},
    {SDLK_F3, HardwareButton::App3, "F3: application button 3"},
    {SDLK_F4, HardwareButton::App4, "F4: application button 4"},
    {SDLK_F5, HardwareButton::Record, "F5: record button"},
    {SDLK_UP, HardwareButton::Up, "Up: direction pad up"},
    {SDLK_DOWN, HardwareButton::Down, "Down: direction pad down"},
    {SDLK_LEFT, HardwareButton::Left, "Left: direction pad left"},
    {SDLK_RIGHT, HardwareButton::Right, "Right: direction pad right"},
    {SDLK_RETURN, HardwareButton::Action, "Return: direction pad centre (action)"},
    {SDLK_F12, std::nullopt, "F12: power button"},
};

}  // namespace

std::span<const KeyBinding> KeyBindings() {
    return kBindings;
}

const KeyBinding* FindKeyBinding(SDL_Keycode key) {
    for (const KeyBinding& binding : kBindings) {
        if (binding.key == key) {
            return &binding;
        }
    }
    return nullptr;
}

}  // namespace pocketpc
