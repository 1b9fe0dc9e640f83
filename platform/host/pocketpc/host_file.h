// Whole-file reads and atomic writes of host files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "status.h"

namespace pocketpc {

std::optional<std::string> ReadHostFile(const std::filesystem::path& path);

// Writes a temporary file beside `path`, flushes it to disk and renames it
// over `path`: readers see the old contents or the new, never a part.
Status WriteHostFile(const std::filesystem::path& path, std::string_view contents);

}  // namespace pocketpc
