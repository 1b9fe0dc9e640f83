// Pen files: recorded strokes as text, one event a line "kind x y t" (kind 0
// down, 1 move, 2 up; t in milliseconds, never decreasing); '#' comments and
// blank lines are ignored.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "script_host.h"

namespace pocketpc {

struct PenEvent {
    PenAction action;
    int x;
    int y;
    int64_t time;
};

struct PenFileContents {
    std::vector<PenEvent> events;
    // Empty when the file was read whole; otherwise names the bad line.
    std::string error;
};

class PenFile {
  public:
    static PenFileContents Parse(std::string_view text);
    static PenFileContents Load(const std::filesystem::path& path);
};

}  // namespace pocketpc
