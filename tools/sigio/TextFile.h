// Whole-file text reading and atomic replacement on the host.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// Pen files and evaluation indexes are small; past this a path names
// something else (a disk, /dev/zero), which is not read to its end.
inline constexpr size_t kMaxTextFileBytes = 16 * 1024 * 1024;

enum class TextFileRead { Read, Unreadable, TooLarge };

// Reads the whole file as bytes: Unreadable if it cannot be opened or read,
// TooLarge (read no further) if it holds more than `limit` bytes.
TextFileRead ReadTextFile(const std::filesystem::path& path, std::string& text,
                          size_t limit = kMaxTextFileBytes);

// Why a file gave no text, for a message after its path: "cannot be read",
// "is larger than 16 MB".
std::string TextFileProblem(TextFileRead result, size_t limit = kMaxTextFileBytes);

// Replaces `path` with `text`: writes "<path>.tmp" beside it, flushes it to
// disk and renames it over `path`. On failure `path` keeps its old content
// (or stays absent) and no temporary file is left behind.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text);
