// The command line of inkseal-sig after its command word. Each command
// takes only its own options; any other, or one given twice, is an error.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The options a command takes, as a set of bits.
enum OptionBits : unsigned {
    kNoOptions = 0,
    kOutputOption = 1,      // -o FILE
    kLevelOption = 2,       // --level 0|1|2
    kPlotOption = 4,        // --plot FILE.svg
    kComparisonOption = 8,  // --comparison walk|dtw (eval: also both)
    kEnrolOption = 16,      // --enrol 1,2,3
    kUsersOption = 32,      // --users 21-40
    kVariantOption = 64,    // --variant NAME
};

enum class ComparisonChoice { Walk, Dtw, Both };

struct Arguments {
    std::vector<std::string> files;
    std::optional<std::string> output;
    int level = 1;
    std::optional<std::string> plot;
    ComparisonChoice comparison = ComparisonChoice::Walk;
    std::vector<int> enrol;  // sample numbers; empty: the first three usable
    int firstUser = 0;       // the users reported, inclusive
    int lastUser = 1 << 30;
    std::string variant = "design";
};

// Parses `argv[first..argc)` for `command`, which takes the `accepted`
// options. On failure returns false with `error` set.
bool ParseArguments(int argc, char** argv, int first, const std::string& command, unsigned accepted,
                    Arguments& arguments, std::string& error);
