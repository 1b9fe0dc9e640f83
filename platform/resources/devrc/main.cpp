// devrc: compiles a module's resource script into a C++ source file.
//
//   devrc SCRIPT --output FILE.cpp [--depfile FILE.d] [--include-dir DIR]...
//
// Exit status 0 on success; otherwise 1 with "script:line: message" on stderr
// and the output left as it was.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "file_io.h"
#include "resource_compiler.h"
#include "source_writer.h"

namespace {

// A make-style dependency line; spaces in names are escaped.
std::string DepfileText(const std::string& output, const devrc::CompiledResources& resources) {
    auto escape = [](const std::string& name) {
        std::string escaped;
        for (char c : name) {
            if (c == ' ' || c == '#' || c == '\\') {
                escaped += '\\';
            }
            escaped += c == '$' ? std::string("$$") : std::string(1, c);
        }
        return escaped;
    };
    std::string text = escape(output) + ":";
    for (const std::filesystem::path& input : resources.inputs) {
        // Each input is made absolute and lexically normalized, then put on its own continued line
        // after the target.
        text += " \\\n  " + escape(std::filesystem::absolute(input).lexically_normal().string());
    }
    return text + "\n";
}

int Usage() {
    std::fputs("usage: devrc SCRIPT --output FILE.cpp [--depfile FILE.d] [--include-dir DIR]...\n",
               stderr);
    // Usage errors exit with 2, while compile and write failures exit with 1.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string script;
    std::string output;
    std::string depfile;
    std::vector<std::filesystem::path> includeDirs;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // A flag given as the last argument has no value to take, so it falls through to Usage.
        if ((arg == "--output" || arg == "--depfile") && i + 1 < argc) {
            (arg == "--output" ? output : depfile) = argv[++i];
        } else if (arg == "--include-dir" && i + 1 < argc) {
            includeDirs.emplace_back(argv[++i]);
        } else if (script.empty() && !arg.starts_with("--")) {
            script = arg;
        } else {
            return Usage();
        }
    }
    if (script.empty() || output.empty()) {
        return Usage();
    }
    devrc::Result<devrc::CompiledResources> resources =
        devrc::CompileScriptFile(script, includeDirs);
    if (!resources.ok()) {
        std::fprintf(stderr, "%s\n", resources.error().c_str());
        return 1;
    }
    // WriteSource gets the script's file name without its folder.
    std::string name = std::filesystem::path(script).filename().string();
    devrc::Result<bool> written =
        devrc::WriteFileAtomically(output, devrc::WriteSource(resources.value(), name));
    // The depfile is written only after the output has been written successfully.
    if (written.ok() && !depfile.empty()) {
        written = devrc::WriteFileAtomically(depfile, DepfileText(output, resources.value()));
    }
    if (!written.ok()) {
        std::fprintf(stderr, "devrc: %s\n", written.error().c_str());
        return 1;
    }
    return 0;
}
