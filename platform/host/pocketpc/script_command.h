// One parsed line of a device script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pocketpc {

// An argument as written, and its value when its kind has one: a number for
// coordinates, colours (0xRRGGBB) and durations (milliseconds), a dword for
// registry data, seconds since midnight for a time, yyyymmdd for a date.
struct ScriptArgument {
    std::string text;
    int64_t number = 0;
};

// `name` is the command's words joined by one space ("expect pixel", "tap").
struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<ScriptArgument> args;
};

}  // namespace pocketpc
