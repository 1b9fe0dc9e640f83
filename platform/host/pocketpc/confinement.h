// Confines the device's process by the kernel once it has opened what it
// needs: Landlock for files and the network, seccomp for the calls that would
// leave the device (see landlock.h, seccomp_filter.h, host_paths.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host_path_rule.h"
#include "landlock.h"
#include "seccomp_filter.h"

namespace pocketpc {

struct Confinement {
    // False when the process must not go on: confinement was asked for and
    // could not be set up as the kernel offers it. A kernel without Landlock
    // is no such case: the device runs, and `summary` says it is not confined.
    bool ok = false;
    // One line for the user: what is enforced, or plainly that it is not.
    std::string summary;
    // The same in a few words, for every start; `summary` is the detail.
    std::string brief;
};

// The largest host file the confined device may write (RLIMIT_FSIZE): twice
// its store's capacity. The total it writes is bounded by the store's and
// the registry's accounting for what goes through them, not by the kernel.
constexpr uint64_t kLargestHostFile = 64 * 1024 * 1024;

// Confines this process to `rules`: capabilities dropped, files limited in
// size, Landlock, the seccomp filter. The process must have one thread.
Confinement Confine(const std::vector<HostPathRule>& rules);

// The line that says what `landlock` and `seccomp` enforce.
std::string DescribeConfinement(const LandlockOutcome& landlock, const SeccompOutcome& seccomp);

}  // namespace pocketpc
