// Runs a parsed device script against a ScriptHost.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "script_command.h"
#include "script_host.h"

namespace pocketpc {

// Exit statuses of a script run.
inline constexpr int kScriptPassed = 0;
inline constexpr int kScriptFailed = 1;
inline constexpr int kScriptMalformed = 2;

class ScriptRunner {
  public:
    // Relative host paths in the script are taken from `folder`; `name`
    // labels the script in messages. Every command logs one line to `out`;
    // the failure that ends a run is reported on `err`.
    ScriptRunner(ScriptHost& host, std::filesystem::path folder, std::string name,
                 std::ostream& out, std::ostream& err);

    // Runs `commands` in order and stops at the first that fails.
    int Run(const std::vector<ScriptCommand>& commands);

    // Called once the script is read and checked, before its first command
    // runs, with the commands and the folder their host paths are taken from;
    // false ends the run with kScriptFailed (the callee says why).
    using BeforeRun = std::function<bool(const std::vector<ScriptCommand>& commands,
                                         const std::filesystem::path& folder)>;

    // Reads, checks and runs the script in `file`: kScriptMalformed (every
    // syntax error reported, nothing run) or the result of Run.
    static int RunFile(ScriptHost& host, const std::filesystem::path& file, std::ostream& out,
                       std::ostream& err, const BeforeRun& beforeRun = {});

    // The host path `text` names in a script whose folder is `folder`.
    static std::filesystem::path HostPathIn(const std::filesystem::path& folder,
                                            const std::string& text);

  private:
    using Args = std::vector<ScriptArgument>;

    Status Execute(const ScriptCommand& command);
    std::filesystem::path HostPath(const std::string& text) const;

    // Copies every file under the host folder `tree` to the same path under
    // the device's root: a package laid out by the build.
    Status Install(const std::filesystem::path& tree);
    Status Tap(const Args& args);
    Status PenAt(PenAction action, const Args& args);
    Status Stroke(const Args& args);
    Status SetValue(const Args& args);
    Status Screenshot(const Args& args);
    Status ExpectPixel(const Args& args);
    Status ExpectWindow(const Args& args);
    Status ExpectValue(const Args& args);
    Status ExpectFile(const Args& args);
    Status ExpectLog(const Args& args);
    Status PrintValues(const Args& args);
    Status PrintLog();
    // Runs `step`, then lets the device settle if it succeeded.
    Status Settled(Status step);

    ScriptHost& host_;
    std::filesystem::path folder_;
    std::string name_;
    std::ostream& out_;
    std::ostream& err_;
    // The length of the event log at the last `log mark`.
    size_t logMark_ = 0;
};

}  // namespace pocketpc
