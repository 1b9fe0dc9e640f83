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

// Where and when a replayed pen file is drawn: its points moved by `dx`,
// `dy` screen pixels, its first event `delay` milliseconds after the
// window's first frame and the rest with the file's timing.
struct PenPlacement {
    std::string path;
    int dx = 0;
    int dy = 0;
    int64_t delay = 0;

    // "FILE.pen", "FILE.pen@X,Y" or "FILE.pen@X,Y,MS". A name with an '@'
    // not followed by that is a file name whole.
    static PenPlacement Read(std::string_view text);
    // The events moved and retimed; an error naming the first point moved
    // off the pointer's range, with no events.
    PenFileContents Apply(const std::vector<PenEvent>& events) const;
};

}  // namespace pocketpc
