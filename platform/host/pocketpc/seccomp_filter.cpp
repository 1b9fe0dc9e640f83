#include "seccomp_filter.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

namespace pocketpc {

namespace {

#if defined(__x86_64__)
constexpr uint32_t kArchitecture = AUDIT_ARCH_X86_64;
// x32 system calls share the architecture number, told apart by this bit.
constexpr uint32_t kForeignCallBit = 0x40000000;
#elif defined(__aarch64__)
constexpr uint32_t kArchitecture = AUDIT_ARCH_AARCH64;
constexpr uint32_t kForeignCallBit = 0;
#else
constexpr uint32_t kArchitecture = 0;
constexpr uint32_t kForeignCallBit = 0;
#endif

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakCheckerTraces = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLeakCheckerTraces = true;
#else
constexpr bool kLeakCheckerTraces = false;
#endif
#else
constexpr bool kLeakCheckerTraces = false;
#endif

// The calls refused outright, each for the door it would open.
std::vector<uint32_t> RefusedCalls() {
    std::vector<uint32_t> calls = {
        // starting host programs
        SYS_execve,
        SYS_execveat,
        // reading or writing another process's memory, taking its files
        SYS_process_vm_readv,
        SYS_process_vm_writev,
        SYS_pidfd_getfd,
        // mounts, namespaces and roots (the device may run as root)
        SYS_mount,
        SYS_umount2,
        SYS_pivot_root,
        SYS_chroot,
        SYS_unshare,
        SYS_setns,
        SYS_open_tree,
        SYS_move_mount,
        SYS_fsopen,
        SYS_fsconfig,
        SYS_fsmount,
        SYS_fspick,
        // opening files by handle, past every path check
        SYS_open_by_handle_at,
        // code for the kernel
        SYS_init_module,
        SYS_finit_module,
        SYS_delete_module,
        SYS_kexec_load,
        SYS_kexec_file_load,
        SYS_bpf,
        // io_uring runs its operations where this filter does not look
        SYS_io_uring_setup,
        SYS_io_uring_enter,
        SYS_io_uring_register,
        // connecting to a socket: Landlock refuses TCP, but not a named local
        // socket (a session bus, a container daemon), which can start
        // programs. The connections the device needs are made before.
        SYS_connect,
    };
    if (!kLeakCheckerTraces) {
        calls.push_back(SYS_ptrace);
    }
    return calls;
}

// A filter program with forward jumps to labels filled in at the end.
class Program {
  public:
    enum Label { kRefuse, kCheckSocket, kLabels };

    void Load(uint32_t offset) { code_.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offset)); }
    void Return(uint32_t action) { code_.push_back(BPF_STMT(BPF_RET | BPF_K, action)); }
    // Jumps to `label` when the loaded word equals `value`.
    void JumpIfEqual(uint32_t value, Label label) {
        jumps_.push_back({code_.size(), label, true});
        code_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, value, 0, 0));
    }
    // Jumps to `label` when the loaded word is at least `value`.
    void JumpIfAtLeast(uint32_t value, Label label) {
        jumps_.push_back({code_.size(), label, true});
        code_.push_back(BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, value, 0, 0));
    }
    // Jumps to `label` when the loaded word differs from `value`.
    void JumpIfNotEqual(uint32_t value, Label label) {
        jumps_.push_back({code_.size(), label, false});
        code_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, value, 0, 0));
    }
    // The loaded word and `mask`.
    void And(uint32_t mask) { code_.push_back(BPF_STMT(BPF_ALU | BPF_AND | BPF_K, mask)); }
    void Mark(Label label) { labels_[label] = code_.size(); }

    std::vector<sock_filter> Finish() {
        for (const Jump& jump : jumps_) {
            const auto distance = static_cast<uint8_t>(labels_[jump.label] - jump.at - 1);
            (jump.whenTrue ? code_[jump.at].jt : code_[jump.at].jf) = distance;
        }
        return code_;
    }

  private:
    struct Jump {
        size_t at;
        Label label;
        bool whenTrue;
    };
    std::vector<sock_filter> code_;
    std::vector<Jump> jumps_;
    size_t labels_[kLabels] = {};
};

std::vector<sock_filter> BuildFilter() {
    constexpr uint32_t kAllow = SECCOMP_RET_ALLOW;
    constexpr uint32_t kRefuseWithEperm = SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA);
    Program program;
    program.Load(offsetof(seccomp_data, arch));
    program.JumpIfNotEqual(kArchitecture, Program::kRefuse);
    program.Load(offsetof(seccomp_data, nr));
    if (kForeignCallBit != 0) {
        program.JumpIfAtLeast(kForeignCallBit, Program::kRefuse);
    }
    for (const uint32_t call : RefusedCalls()) {
        program.JumpIfEqual(call, Program::kRefuse);
    }
    program.JumpIfEqual(SYS_socket, Program::kCheckSocket);
    program.JumpIfEqual(SYS_socketpair, Program::kCheckSocket);
    program.Return(kAllow);
    // Sockets: local stream ones only, which cannot send to an address (the
    // family is the first argument, the type the second, in their low words;
    // the type's flags are above its low four bits).
    program.Mark(Program::kCheckSocket);
    program.Load(offsetof(seccomp_data, args[0]));
    program.JumpIfNotEqual(AF_UNIX, Program::kRefuse);
    program.Load(offsetof(seccomp_data, args[1]));
    program.And(0xF);
    program.JumpIfNotEqual(SOCK_STREAM, Program::kRefuse);
    program.Return(kAllow);
    program.Mark(Program::kRefuse);
    program.Return(kRefuseWithEperm);
    return program.Finish();
}

}  // namespace

SeccompOutcome RefuseHostEscapes() {
    SeccompOutcome outcome;
    outcome.ptraceAllowed = kLeakCheckerTraces;
    if (kArchitecture == 0) {
        outcome.problem = "no filter is written for this processor";
        return outcome;
    }
    std::vector<sock_filter> code = BuildFilter();
    const sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        outcome.problem = std::string("cannot set no_new_privs: ") + std::strerror(errno);
        return outcome;
    }
    if (::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &program) != 0) {
        outcome.problem = std::string("cannot install the seccomp filter: ") + std::strerror(errno);
        return outcome;
    }
    outcome.enforced = true;
    return outcome;
}

}  // namespace pocketpc
