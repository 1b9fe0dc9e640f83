// Pen files: one pen event a line, "kind x y t" (integers). kind is 0 pen
// down, 1 move, 2 pen up; x, y are the pad's client pixels; t is the tick
// count in ms. Blank lines and lines starting with '#' are ignored; a line
// may end with CR LF.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CaptureSink.h"

struct PenEvent {
    PenKind kind = PenKind::Move;
    int32_t x = 0;  // within int32; the pad sees it modulo 65536
    int32_t y = 0;
    uint32_t t = 0;  // -2^31 .. 2^32 - 1 in the file, taken modulo 2^32
};

// Parses pen text into `events`. Returns 0, or the 1-based number of the
// first bad line (then `events` holds the lines before it).
int ParsePenText(std::string_view text, std::vector<PenEvent>& events);

// Loads a pen file. On failure returns false and sets `error` to a message
// that names the file and, for a bad line, the line.
bool LoadPenFile(const std::filesystem::path& path, std::vector<PenEvent>& events,
                 std::string& error);

// The text of `events` as a pen file.
std::string FormatPenText(const std::vector<PenEvent>& events);
