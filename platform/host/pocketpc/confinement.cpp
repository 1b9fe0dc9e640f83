#include "confinement.h"

#include <filesystem>
#include <system_error>

#include "landlock.h"
#include "seccomp_filter.h"

namespace pocketpc {

namespace {

// The threads of this process; a Landlock domain reaches only the thread that
// asks for it and the threads it starts afterwards.
int ThreadCount() {
    std::error_code error;
    int threads = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        ++threads;
    }
    return error ? -1 : threads;
}

std::string SeccompPart(const SeccompOutcome& seccomp) {
    if (!seccomp.enforced) {
        return "no seccomp filter (" + seccomp.problem + ")";
    }
    return std::string("seccomp: no host programs started, ") +
           (seccomp.ptraceAllowed ? "ptrace only within the device (the leak checker's)"
                                  : "no ptrace") +
           ", no socket connections, no sockets but local stream ones";
}

}  // namespace

Confinement Confine(const std::vector<HostPathRule>& rules) {
    if (const int threads = ThreadCount(); threads != 1) {
        return {false, "pocketpc: cannot confine the device: " +
                           (threads < 0 ? std::string("its threads cannot be counted")
                                        : std::to_string(threads) + " threads already run") +
                           " (--no-confine runs it unconfined)"};
    }
    const LandlockOutcome landlock = RestrictWithLandlock(rules);
    if (landlock.abi > 0 && !landlock.enforced) {
        return {false, "pocketpc: cannot confine the device: " + landlock.problem +
                           " (--no-confine runs it unconfined)"};
    }
    const SeccompOutcome seccomp = RefuseHostEscapes();
    if (!landlock.enforced) {
        return {true, "pocketpc: NOT CONFINED: this kernel has no Landlock, so code the device "
                      "runs can read and write every file you can and reach the network; " +
                          SeccompPart(seccomp)};
    }
    std::string summary = "pocketpc: confined by Landlock ABI " + std::to_string(landlock.abi) +
                          " (files: " + std::to_string(landlock.writablePaths) +
                          " writable, " + std::to_string(landlock.readPaths) +
                          " read-only, nothing else; ";
    summary += landlock.tcpRefused ? "TCP bind and connect refused"
                                   : "TCP not restricted by this kernel";
    if (landlock.scoped) {
        summary += "; no signals or abstract sockets reaching out";
    }
    summary += "), " + SeccompPart(seccomp);
    return {true, summary};
}

}  // namespace pocketpc
