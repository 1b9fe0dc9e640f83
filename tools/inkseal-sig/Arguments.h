// The command line of inkseal-sig after its command word.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Arguments {
    std::vector<std::string> files;
    std::optional<std::string> output;  // -o FILE
    int level = 1;                      // --level 0|1|2
};

// Parses `argv[first..argc)`. On failure returns false with `error` set.
bool ParseArguments(int argc, char** argv, int first, Arguments& arguments, std::string& error);
