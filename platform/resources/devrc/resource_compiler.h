// Turns a script file into compiled resources: parses it, reads and decodes
// every file it names.
#pragma once

#include <filesystem>
#include <vector>

#include "compiled_resources.h"
#include "result.h"
#include "script.h"

namespace devrc {

// Errors name the script and the line of the resource at fault. A quoted
// #include is looked for beside the script, then in each of `includeDirs`.
Result<CompiledResources> CompileScriptFile(
    const std::filesystem::path& scriptFile,
    const std::vector<std::filesystem::path>& includeDirs = {});

// The same for a script already parsed.
Result<CompiledResources> CompileScript(const Script& script);

}  // namespace devrc
