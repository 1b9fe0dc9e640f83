// Whole-file text reading and atomic replacement on the host.
#pragma once

#include <filesystem>
#include <string>

// Reads the whole file as bytes; false if it cannot be opened or read.
bool ReadTextFile(const std::filesystem::path& path, std::string& text);

// Replaces `path` with `text`: writes "<path>.tmp" beside it, flushes it to
// disk and renames it over `path`. On failure `path` keeps its old content
// (or stays absent) and no temporary file is left behind.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text);
