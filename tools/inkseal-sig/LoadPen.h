// Loading a pen file for a command, with the messages it prints.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tools/sigio/PenFile.h"

// The file's pen events, or nothing after printing why it cannot be read. A
// file of fewer than two points loads with a warning: a walk over it has no
// step, so its measures come out as a perfect 0 that means nothing.
inline std::optional<std::vector<PenEvent>> LoadPenOrReport(const std::string& path) {
    std::vector<PenEvent> events;
    std::string error;
    if (!LoadPenFile(path, events, error)) {
        std::fprintf(stderr, "inkseal-sig: %s\n", error.c_str());
        return std::nullopt;
    }
    if (events.size() < 2) {
        std::fprintf(stderr,
                     "inkseal-sig: warning: %s has %zu point%s; a signature needs at least 2, "
                     "so its measures mean nothing\n",
                     path.c_str(), events.size(), events.size() == 1 ? "" : "s");
    }
    return events;
}
