#include "privileges.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pocketpc {

namespace {

std::string WithErrno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

}  // namespace

PrivilegesOutcome DropPrivileges() {
    PrivilegesOutcome outcome;
    // The bounding set, while the capability to shrink it is still held
    // (without it there is nothing in the set a process could use anyway).
    for (int capability = 0; ::prctl(PR_CAPBSET_READ, capability, 0, 0, 0) >= 0; ++capability) {
        if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0 && errno != EPERM) {
            outcome.problem = WithErrno("cannot drop capability " + std::to_string(capability));
            return outcome;
        }
    }
    if (::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) != 0 && errno != EINVAL) {
        outcome.problem = WithErrno("cannot clear the ambient capabilities");
        return outcome;
    }
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capset, &header, none) != 0) {
        outcome.problem = WithErrno("cannot drop the capabilities");
        return outcome;
    }
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        outcome.problem = WithErrno("cannot set no_new_privs");
        return outcome;
    }
    // What the kernel now holds for the thread, not what was asked.
    __user_cap_data_struct held[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, held) != 0) {
        outcome.problem = WithErrno("cannot read the capabilities back");
        return outcome;
    }
    for (const __user_cap_data_struct& word : held) {
        if (word.effective != 0 || word.permitted != 0 || word.inheritable != 0) {
            outcome.problem = "capabilities are still held after dropping them";
            return outcome;
        }
    }
    outcome.dropped = true;
    return outcome;
}

}  // namespace pocketpc
