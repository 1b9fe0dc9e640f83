// Encodes screenshots as PNG files.
#pragma once

#include <optional>
#include <string>

#include "script_host.h"

namespace pocketpc {

// The PNG file's bytes (8-bit RGB), or nothing if `screen` is malformed or
// the encoder fails.
std::optional<std::string> EncodePng(const Screenshot& screen);

}  // namespace pocketpc
