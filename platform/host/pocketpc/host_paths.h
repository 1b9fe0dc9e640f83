// What the confined device may reach on the host: the one list of rules.
#pragma once

#include <filesystem>
#include <vector>

#include "host_path_rule.h"
#include "script_command.h"

namespace pocketpc {

// The host files of one run, beyond what every run needs.
struct DeviceHostFiles {
    // The state folders: read-write, each with its siblings STATE.snapshots
    // and STATE.screenshots (made when `makeStateSiblings`, else only when
    // they exist).
    std::vector<std::filesystem::path> stateFolders;
    bool makeStateSiblings = false;
    // Files and folders read: pen files, cabinets, packages, files put.
    std::vector<std::filesystem::path> inputs;
    // Files written (screenshots, files got, the window's picture): each
    // that file alone, made empty if missing, written in place.
    std::vector<std::filesystem::path> outputs;
};

// Every path the device may reach once confined. Add a path here and
// nowhere else. Always: its own program and libraries, the system's
// libraries and the device's fonts read-only, its own /proc entries.
std::vector<HostPathRule> HostPathRules(const DeviceHostFiles& files);

// The host files a parsed script names, host paths taken from `folder` as the
// runner takes them.
DeviceHostFiles ScriptHostFiles(const std::vector<ScriptCommand>& commands,
                                const std::filesystem::path& folder);

}  // namespace pocketpc
