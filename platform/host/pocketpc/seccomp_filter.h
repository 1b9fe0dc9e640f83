// A seccomp filter that lets through only the system calls the device makes
// once confined, and of those only the harmless forms: threads but no
// processes, terminal requests but none that types into the terminal, its
// own limits but no other process's, local stream sockets alone. Every other
// call (exec, ptrace, mounts, SysV IPC, keyrings, the metadata of files,
// capabilities, binding and connecting sockets...) is refused.
#pragma once

#include <string>

namespace pocketpc {

struct SeccompOutcome {
    bool enforced = false;
    // Why not, when it is not.
    std::string problem;
    // ptrace is let through in sanitizer builds: the leak checker stops the
    // process's own threads with it (Landlock still keeps it to the process).
    bool ptraceAllowed = false;
};

// Installs the filter on every thread of the process; a refused call fails
// with EPERM (clone3 with ENOSYS, so that threads start by clone), so the
// code that made it goes on and can report it.
SeccompOutcome RefuseHostEscapes();

}  // namespace pocketpc
