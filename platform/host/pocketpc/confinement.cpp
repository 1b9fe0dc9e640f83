/*
 * Applies the process's confinement and describes it. Confine takes its steps in a fixed order:
 * check that one thread runs, set the umask, cap host file size with SIGXFSZ ignored, drop
 * privileges, apply Landlock to `rules`, then install the seccomp filter. Each failure before
 * seccomp stops with ok false and a message pointing at --no-confine, but a kernel without
 * Landlock still goes on unconfined. DescribeConfinement and SeccompPart turn the two outcomes
 * into the detailed summary.
 */
#include "confinement.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "landlock.h"
#include "privileges.h"
#include "seccomp_filter.h"

namespace pocketpc {

namespace {

// The names of this process's threads; nothing when they cannot be read. A
// Landlock domain reaches only the thread that asks for it and the threads it
// starts afterwards.
std::optional<std::vector<std::string>> Threads() {
    std::error_code error;
    std::vector<std::string> names;
    // The error_code overloads stop at the first failure instead of throwing. A failure while
    // opening the directory or stepping through it makes the whole list unavailable.
    for (std::filesystem::directory_iterator it("/proc/self/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string name;
        // A thread whose comm cannot be read adds an empty name but is still counted.
        std::getline(std::ifstream(it->path() / "comm"), name);
        names.push_back(name);
    }
    if (error) {
        return std::nullopt;
    }
    return names;
}

std::string SeccompPart(const SeccompOutcome& seccomp) {
    if (!seccomp.enforced) {
        return "no seccomp filter (" + seccomp.problem + ")";
    }
    return std::string("seccomp: the device's calls alone (no host programs started, ") +
           (seccomp.ptraceAllowed ? "ptrace only within the device (the leak checker's)"
                                  : "no ptrace") +
           ", no socket connections, no sockets but local stream ones, no file's mode, owner "
           "or times changed, no typing into the terminal)";
}

}  // namespace

std::string DescribeConfinement(const LandlockOutcome& landlock, const SeccompOutcome& seccomp) {
    if (!landlock.enforced) {
        return "pocketpc: NOT CONFINED: this kernel has no Landlock, so code the device runs can "
               "read and write every file you can and reach the network; " +
               SeccompPart(seccomp);
    }
    std::string summary = "pocketpc: confined by Landlock ABI " + std::to_string(landlock.abi) +
                          " (files: " + std::to_string(landlock.writablePaths) + " writable, " +
                          std::to_string(landlock.readPaths) + " read-only, nothing else; ";
    summary +=
        landlock.tcpRefused ? "TCP bind and connect refused" : "TCP not restricted by this kernel";
    if (landlock.scoped) {
        summary += "; no signals or abstract sockets reaching out";
    }
    // Shifting right by 20 turns bytes into whole megabytes, which is 64 for this limit.
    return summary + "), " + SeccompPart(seccomp) + ", no capabilities, files up to " +
           std::to_string(kLargestHostFile >> 20) + " MB";
}

Confinement Confine(const std::vector<HostPathRule>& rules) {
    // Refuses unless exactly one thread is listed, or when the threads cannot be listed at all.
    // The message names each running thread so the user can see what started early.
    if (const auto threads = Threads(); !threads || threads->size() != 1) {
        std::string running = "its threads cannot be counted";
        if (threads) {
            running = std::to_string(threads->size()) + " threads already run:";
            for (const std::string& name : *threads) {
                running += " " + name;
            }
        }
        return {false,
                "pocketpc: cannot confine the device: " + running +
                    " (--no-confine runs it unconfined)",
                {}};
    }
    // The modes the device gives its files pass the umask untouched, so it
    // never needs to change a mode (which the filter refuses).
    ::umask(022);
    // No host file the device writes grows past the limit: a write past it
    // fails (EFBIG) instead of ending the process.
    const rlimit fileSize{kLargestHostFile, kLargestHostFile};
    // SIGXFSZ is ignored before the limit is set, so that a write past the limit fails instead of
    // killing the process. The soft and hard limits are set equal.
    if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) {
        return {false,
                "pocketpc: cannot confine the device: cannot limit the size of its files"
                " (--no-confine runs it unconfined)",
                {}};
    }
    if (const PrivilegesOutcome privileges = DropPrivileges(); !privileges.dropped) {
        return {false,
                "pocketpc: cannot confine the device: " + privileges.problem +
                    " (--no-confine runs it unconfined)",
                {}};
    }
    const LandlockOutcome landlock = RestrictWithLandlock(rules);
    // An abi of zero means the kernel has no Landlock, and the start goes on unconfined. A
    // positive abi that was not enforced is a failure.
    if (landlock.abi > 0 && !landlock.enforced) {
        return {false,
                "pocketpc: cannot confine the device: " + landlock.problem +
                    " (--no-confine runs it unconfined)",
                {}};
    }
    // The seccomp outcome never stops the start. An unenforced filter is reported in the summary
    // and left out of the brief.
    const SeccompOutcome seccomp = RefuseHostEscapes();
    std::string brief = landlock.enforced
                            ? std::string("pocketpc: confined to the device's own folders") +
                                  (landlock.tcpRefused ? ", no network" : "") +
                                  (seccomp.enforced ? ", no host programs" : "")
                            : "pocketpc: NOT CONFINED: the device can reach every file you can";
    // ok is true here even when Landlock is absent; the brief then says NOT CONFINED.
    return {true, DescribeConfinement(landlock, seccomp), brief + " (--verbose says more)"};
}

}  // namespace pocketpc
