// Whole-file reads and atomic writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "result.h"

namespace devrc {

// The bytes of `path`; the error message says why they cannot be read.
Result<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path);

// Replaces `path` with `contents` by the device's durable writer
// (base/durable_file.h), so `path` is either the old file or the whole new
// one; the error message names the file and the host's reason.
Result<bool> WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

}  // namespace devrc
