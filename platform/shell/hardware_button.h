// The device's hardware buttons: their names, the key each one sends, and
// the shell key that holds the command it starts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace device {

enum class HardwareButton { App1, App2, App3, App4, Record, Up, Down, Left, Right, Action };

struct HardwareButtonInfo {
    HardwareButton button;
    // The name hosts use for the button ("App1", "Record", "Up" ...).
    std::string_view name;
    uint8_t virtualKey;
    // Subkey of HKLM\SOFTWARE\Microsoft\Shell\Keys naming the command the
    // button starts; empty for the direction pad, which only sends keys.
    std::u16string_view shellKey;
};

std::span<const HardwareButtonInfo> AllHardwareButtons();
const HardwareButtonInfo& Describe(HardwareButton button);
// `name` (UTF-8) compares as the device compares names.
std::optional<HardwareButton> FindHardwareButton(std::string_view name);

}  // namespace device
