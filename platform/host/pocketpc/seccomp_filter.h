// A seccomp filter that refuses the system calls by which code in the device
// would step out of it: starting host programs, reaching into other
// processes, changing mounts and namespaces, loading kernel code, connecting
// to sockets, and making sockets other than local stream ones.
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
// with EPERM, so the code that made it goes on and can report it.
SeccompOutcome RefuseHostEscapes();

}  // namespace pocketpc
