// The kernel's file-system and network sandbox (Landlock) for this process.
#pragma once

#include <string>
#include <vector>

#include "host_path_rule.h"

namespace pocketpc {

struct LandlockOutcome {
    // The kernel's Landlock ABI version; 0 when it has none.
    int abi = 0;
    bool enforced = false;
    // Why it is not enforced although the kernel has it.
    std::string problem;
    // Rules made, by kind, and the paths no rule could be made for (missing).
    int readPaths = 0;
    int writablePaths = 0;
    std::vector<std::string> missing;
    // TCP bind and connect refused (ABI 4 on).
    bool tcpRefused = false;
    // Signals to, and abstract sockets of, processes outside refused (ABI 6 on).
    bool scoped = false;
};

// Restricts the calling thread, and every thread and process it starts from
// now on, to `rules`: every other file access, TCP bind and connect, and
// (where the kernel can) signals and abstract sockets reaching out are
// refused. Call it while the process has one thread: threads already running
// keep their freedom.
LandlockOutcome RestrictWithLandlock(const std::vector<HostPathRule>& rules);

}  // namespace pocketpc
