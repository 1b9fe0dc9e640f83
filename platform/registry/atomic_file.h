// Replacing a file so that a crash at any moment leaves either the old or the
// new content, never a mix.
#pragma once

#include <filesystem>
#include <span>

#include "windef.h"

namespace device {

// Writes `bytes` to `<path>.tmp`, flushes it to disk, renames it over `path`
// and flushes the folder. Returns 0, or the errno of the step that failed.
// A failure before the rename leaves `path` untouched; a failure to flush the
// folder after it leaves the new content in place, perhaps not yet durable.
int WriteFileAtomically(const std::filesystem::path& path, std::span<const BYTE> bytes);

}  // namespace device
