// What a process started by root could still do past its files: the
// capabilities, dropped before the device runs.
#pragma once

#include <string>

namespace pocketpc {

struct PrivilegesOutcome {
    bool dropped = false;
    // Why not, when they were not.
    std::string problem;
};

// Drops every capability of the calling thread for good (bounding set,
// ambient, effective, permitted and inheritable) and sets no_new_privs, so
// that nothing it runs can gain one back. Call it while the process has one
// thread: threads started later inherit it, threads already running do not.
PrivilegesOutcome DropPrivileges();

}  // namespace pocketpc
