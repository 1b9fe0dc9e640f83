// Whole-file reads and atomic writes of host files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "status.h"

namespace pocketpc {

// Scripts, pen files and packages' files are small; a larger file is a
// mistaken path (a disk image, /dev/zero), not an input.
inline constexpr size_t kHostFileLimit = 16 * 1024 * 1024;

struct HostFileText {
    std::optional<std::string> text;
    // Why there is no text, to follow the path in a message: "no such file",
    // "a folder, not a file", "unreadable: ...", "larger than 16 MB".
    std::string error;
};

// "larger than 16 MB": a limit in whole megabytes as such, any other in bytes.
std::string LargerThan(size_t limit);

// The whole file, if it is no folder and holds at most `limit` bytes.
HostFileText ReadHostFile(const std::filesystem::path& path, size_t limit = kHostFileLimit);

// Replaces `path` by the device's durable writer (base/durable_file.h):
// readers see the old contents or the new, never a part, and a power cut
// after the call keeps the new.
Status WriteHostFile(const std::filesystem::path& path, std::string_view contents);

// Writes a file the user named for the run's output (a script's `get` and
// `screenshot`, the window's picture) in place: truncated, written, synced.
// Confined, the run may write that file and nothing beside it, so it cannot
// make a temporary file to rename over it; a run cut off while it writes
// leaves the file short.
Status WriteOutputFile(const std::filesystem::path& path, std::string_view contents);

}  // namespace pocketpc
