/*
 * Builds the one list of host paths the confined device may reach. HostPathRules turns a
 * DeviceHostFiles into HostPathRule entries: first what every run gets (its program, loaded
 * libraries, system libraries, fonts, its /proc entries, /dev/urandom), then each state folder
 * with its two siblings, the inputs and the outputs. ScriptHostFiles fills a DeviceHostFiles from
 * a parsed script, so a script run and a window run hand the same kind of list to Confine.
 */
#include "host_paths.h"

#include <link.h>

#include <string>

#include "host/device.h"
#include "script_runner.h"

namespace pocketpc {

namespace {

// The system's library folders, and the loader's cache that leads to them.
constexpr const char* kSystemLibraries[] = {
    "/lib", "/lib64", "/usr/lib", "/usr/lib64", "/usr/local/lib", "/etc/ld.so.cache",
};

// Every file the process has loaded code from: its program and libraries.
std::vector<std::filesystem::path> LoadedObjects() {
    std::vector<std::filesystem::path> objects;
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            // Only absolute names are kept; the program's own entry usually has no name, and the
            // /proc/self/exe rule covers it.
            if (info->dlpi_name != nullptr && info->dlpi_name[0] == '/') {
                static_cast<std::vector<std::filesystem::path>*>(data)->emplace_back(
                    info->dlpi_name);
            }
            // Returning 0 keeps dl_iterate_phdr going through every loaded object.
            return 0;
        },
        &objects);
    return objects;
}

// Gives the folder's name plus `suffix`, beside it. For example, "data/state/" normalizes to a
// path with no file name, so its parent "data/state" is taken, and the result is
// "data/state.snapshots".
std::filesystem::path Sibling(const std::filesystem::path& folder, const char* suffix) {
    std::filesystem::path sibling = folder.lexically_normal();
    if (!sibling.has_filename()) {
        sibling = sibling.parent_path();
    }
    sibling += suffix;
    return sibling;
}

}  // namespace

std::vector<HostPathRule> HostPathRules(const DeviceHostFiles& files) {
    std::vector<HostPathRule> rules;
    rules.push_back({"/proc/self/exe", HostAccess::Read});
    for (const std::filesystem::path& object : LoadedObjects()) {
        rules.push_back({object, HostAccess::Read});
    }
    for (const char* system : kSystemLibraries) {
        rules.push_back({system, HostAccess::Read});
    }
    rules.push_back({device::Device::FontFolder(), HostAccess::Read});
    // Its own process entries (memory map, threads), read by the sanitizers.
    rules.push_back({"/proc/self", HostAccess::Read});
    // Randomness (the password store's salts), where the library reads it
    // from the file.
    rules.push_back({"/dev/urandom", HostAccess::Read});
    for (const std::filesystem::path& state : files.stateFolders) {
        rules.push_back({state, HostAccess::ReadWrite});
        // The siblings get rules even when absent. They are made only when makeStateSiblings is
        // set; otherwise a missing one ends up in the outcome's missing list.
        for (const char* suffix : {".snapshots", ".screenshots"}) {
            rules.push_back(
                {Sibling(state, suffix), HostAccess::ReadWrite, files.makeStateSiblings});
        }
    }
    for (const std::filesystem::path& input : files.inputs) {
        rules.push_back({input, HostAccess::Read});
    }
    for (const std::filesystem::path& output : files.outputs) {
        rules.push_back({output, HostAccess::WriteFile});
    }
    return rules;
}

DeviceHostFiles ScriptHostFiles(const std::vector<ScriptCommand>& commands,
                                const std::filesystem::path& folder) {
    const auto host = [&folder](const ScriptArgument& arg) {
        return ScriptRunner::HostPathIn(folder, arg.text);
    };
    DeviceHostFiles files;
    for (const ScriptCommand& command : commands) {
        const std::string& name = command.name;
        // Each command's arguments are taken as parsed: the host path is args[0], except for get,
        // whose args[1] is the host file written.
        if (name == "state") {
            files.stateFolders.push_back(host(command.args[0]));
        } else if (name == "stroke" || name == "put" || name == "install") {
            files.inputs.push_back(host(command.args[0]));
        } else if (name == "screenshot") {
            files.outputs.push_back(host(command.args[0]));
        } else if (name == "get") {
            files.outputs.push_back(host(command.args[1]));
        } else if (name.starts_with("snapshot")) {
            files.makeStateSiblings = true;
        }
    }
    return files;
}

}  // namespace pocketpc
