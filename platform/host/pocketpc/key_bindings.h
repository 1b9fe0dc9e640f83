// Which host key stands for which button of the device, and which keys work
// the window itself (help, screenshots, snapshots, resets, zoom, paste).
#pragma once

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_keycode.h>

#include <optional>
#include <span>

#include "host/device_terms.h"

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

enum class WindowCommand {
    Help,
    Screenshot,      // the screen
    BodyScreenshot,  // the screen in the body
    SaveSnapshot,    // the snapshot "quick"
    RestoreSnapshot,
    WarmReset,
    FactoryReset,
    ZoomIn,
    ZoomOut,
    Paste,
};

struct CommandBinding {
    SDL_Keycode key;
    // Exactly these of Shift and Ctrl are held (either side).
    bool shift;
    bool ctrl;
    WindowCommand command;
    // Empty for a second key of a command already listed.
    const char* help;
};

// F6 screenshot (Shift: with the body), F7 and F8 save and restore the
// snapshot "quick", F9 warm reset (Shift: factory reset), F10 help,
// Ctrl+plus and Ctrl+minus zoom, Ctrl+V paste. None of them is a key the
// device takes.
std::span<const CommandBinding> CommandBindings();
std::optional<WindowCommand> FindCommand(SDL_Keycode key, Uint16 modifiers);

// The name of the snapshot the window's keys save and restore.
inline constexpr const char* kQuickSnapshot = "quick";

}  // namespace pocketpc
