// Splits one script line into its arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pocketpc {

struct ScriptTokens {
    std::vector<std::string> words;
    // Empty when the line is well formed.
    std::string error;
};

// Arguments are separated by spaces or tabs; double quotes around an argument
// keep its spaces, and a doubled quote inside them stands for one quote
// (there are no other escapes: a backslash is an ordinary character); "" is
// an empty argument. A '#' that starts an argument starts a
// comment running to the end of the line.
ScriptTokens SplitScriptLine(std::string_view line);

}  // namespace pocketpc
