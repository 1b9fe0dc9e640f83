// The platform's named constants that a script may use: window, dialog and
// control styles, and virtual-key codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace devrc {

// The value of a style constant (WS_*, DS_*, BS_*, ES_*, SS_*, LBS_*, CBS_*, SBS_*).
std::optional<uint32_t> StyleValue(std::string_view name);

// The code of a virtual key named VK_*.
std::optional<uint16_t> VirtualKeyValue(std::string_view name);

}  // namespace devrc
