// Turns a script file into compiled resources: parses it, reads and decodes
// every file it names.
#pragma once

#include <filesystem>

#include "compiled_resources.h"
#include "result.h"
#include "script.h"

namespace devrc {

// Errors name the script and the line of the resource at fault.
Result<CompiledResources> CompileScriptFile(const std::filesystem::path& script_file);

// The same for a script already parsed.
Result<CompiledResources> CompileScript(const Script& script);

}  // namespace devrc
