// Turns the text of a device script into commands, checking every line's
// syntax before anything runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script_command.h"

namespace pocketpc {

struct ScriptSyntaxError {
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    // Set when the script is malformed; `commands` is then empty.
    std::vector<ScriptSyntaxError> errors;
    bool ok() const { return errors.empty(); }
};

class ScriptParser {
  public:
    // Parses the whole script. Every malformed line is reported (a script
    // with errors runs no command at all), each naming its 1-based line.
    static ParsedScript Parse(std::string_view text);
};

}  // namespace pocketpc
