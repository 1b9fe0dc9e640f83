/*
 * Two fixed tables map host keys to device buttons and to window commands. Each lookup scans its
 * table in order and returns the first match, and the span accessors expose the same tables, help
 * lines included.
 */
#include "key_bindings.h"

namespace pocketpc {

namespace {

using device::HardwareButton;

// Looked up by key alone, with modifiers ignored. The F12 row has no button, which is how a caller
// tells the power button apart.
const KeyBinding kBindings[] = {
    {SDLK_F1, HardwareButton::App1, "F1: application button 1 (40C1)"},
    {SDLK_F2, HardwareButton::App2, "F2: application button 2 (40C2)"},
    {SDLK_F3, HardwareButton::App3, "F3: application button 3 (40C3)"},
    {SDLK_F4, HardwareButton::App4, "F4: application button 4 (40C4)"},
    {SDLK_F5, HardwareButton::Record, "F5: record button (40C5)"},
    {SDLK_UP, HardwareButton::Up, "Up: direction pad up"},
    {SDLK_DOWN, HardwareButton::Down, "Down: direction pad down"},
    {SDLK_LEFT, HardwareButton::Left, "Left: direction pad left"},
    {SDLK_RIGHT, HardwareButton::Right, "Right: direction pad right"},
    {SDLK_RETURN, HardwareButton::Action, "Return: direction pad centre (action)"},
    {SDLK_F12, std::nullopt, "F12: power button"},
};

// Rows that give a command another key carry empty help, so each command's help shows once.
// Shift+F6 and Shift+F9 need rows of their own because modifiers must match exactly.
const CommandBinding kCommands[] = {
    {SDLK_F10, false, false, WindowCommand::Help, "F10: this help (any key closes it)"},
    {SDLK_F6, false, false, WindowCommand::Screenshot,
     "F6: screenshot of the screen (Shift+F6: with the body)"},
    {SDLK_F6, true, false, WindowCommand::BodyScreenshot, ""},
    {SDLK_F7, false, false, WindowCommand::SaveSnapshot, "F7: save the snapshot \"quick\""},
    {SDLK_F8, false, false, WindowCommand::RestoreSnapshot,
     "F8: restore the snapshot \"quick\" (asks first)"},
    {SDLK_F9, false, false, WindowCommand::WarmReset, "F9: warm reset (asks first)"},
    {SDLK_F9, true, false, WindowCommand::FactoryReset,
     "Shift+F9: factory reset, a clean boot (asks first)"},
    {SDLK_EQUALS, false, true, WindowCommand::ZoomIn, "Ctrl+plus, Ctrl+minus: zoom in, out"},
    {SDLK_EQUALS, true, true, WindowCommand::ZoomIn, ""},
    {SDLK_PLUS, false, true, WindowCommand::ZoomIn, ""},
    {SDLK_PLUS, true, true, WindowCommand::ZoomIn, ""},
    {SDLK_KP_PLUS, false, true, WindowCommand::ZoomIn, ""},
    {SDLK_MINUS, false, true, WindowCommand::ZoomOut, ""},
    {SDLK_KP_MINUS, false, true, WindowCommand::ZoomOut, ""},
    {SDLK_v, false, true, WindowCommand::Paste, "Ctrl+V: type the host's clipboard"},
};

}  // namespace

std::span<const CommandBinding> CommandBindings() {
    return kCommands;
}

// Shift and Ctrl must match the row exactly, either side counting: Shift+F6 gives BodyScreenshot,
// while Ctrl+F6 matches no row and gives nothing. Other modifiers, such as Alt, are not looked at.
std::optional<WindowCommand> FindCommand(SDL_Keycode key, Uint16 modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    for (const CommandBinding& binding : kCommands) {
        if (binding.key == key && binding.shift == shift && binding.ctrl == ctrl) {
            return binding.command;
        }
    }
    return std::nullopt;
}

std::span<const KeyBinding> KeyBindings() {
    return kBindings;
}

// A pointer into the static table, valid for the whole run; null when the key stands for no device
// key.
const KeyBinding* FindKeyBinding(SDL_Keycode key) {
    for (const KeyBinding& binding : kBindings) {
        if (binding.key == key) {
            return &binding;
        }
    }
    return nullptr;
}

}  // namespace pocketpc
