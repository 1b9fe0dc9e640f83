// A host path the confined device may still reach, and how.
#pragma once

#include <filesystem>

namespace pocketpc {

enum class HostAccess {
    // Files read, folders listed (a folder: everything beneath it).
    Read,
    // A folder the device owns: files and folders beneath it read, written,
    // made, renamed and removed. No links, sockets or device nodes are made.
    ReadWrite,
    // One file the run writes, and nothing beside it: written in place and
    // cut to size, never read, removed or renamed. Made (empty) when the
    // rule is, since a rule can only name what exists.
    WriteFile,
};

struct HostPathRule {
    std::filesystem::path path;
    HostAccess access;
    // Made (as a folder) when it is missing, so that the rule has something
    // to hold on to: a rule can only name what exists when it is made.
    bool makeFolder = false;
};

}  // namespace pocketpc
