#include "Arguments.h"

#include <string_view>

bool ParseArguments(int argc, char** argv, int first, Arguments& arguments, std::string& error) {
    for (int i = first; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-o" || arg == "--level") {
            if (i + 1 == argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            const std::string_view value = argv[++i];
            if (arg == "-o") {
                arguments.output = std::string(value);
            } else if (value == "0" || value == "1" || value == "2") {
                arguments.level = value[0] - '0';
            } else {
                error = "--level takes 0, 1 or 2";
                return false;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + std::string(arg);
            return false;
        } else {
            arguments.files.emplace_back(arg);
        }
    }
    return true;
}
