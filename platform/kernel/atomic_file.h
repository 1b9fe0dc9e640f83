// Writes a whole file so that a reader (or a host killed at any moment) sees
// either the old content or the new one: temporary file, flush to disk,
// rename over the target, flush the folder.
#pragma once

#include <filesystem>
#include <string_view>

namespace device {

// False when any step fails; the target is then unchanged.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content);

}  // namespace device
