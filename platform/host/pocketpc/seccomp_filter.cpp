#include "seccomp_filter.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/sched.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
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

// The calls the device makes once it is confined, from its own code, the C
// and C++ libraries, FreeType, SDL's event loop and the sanitizers: every
// other call fails with EPERM. Left out on purpose, each a door to the host:
// exec, fork, ptrace (but for the leak checker), other processes' memory,
// mounts and namespaces, kernel code, io_uring, connect/bind/listen/accept,
// SysV IPC and POSIX message queues, keyrings, the mode, owner, times and
// extended attributes of files, capabilities, sessions, the system's clock,
// name, log, accounting and power.
std::vector<uint32_t> AllowedCalls() {
    std::vector<uint32_t> calls = {
        // threads and waiting
        SYS_futex,
        SYS_set_robust_list,
        SYS_get_robust_list,
        SYS_set_tid_address,
        SYS_rseq,
        SYS_sched_yield,
        SYS_sched_getaffinity,
        SYS_sched_setaffinity,
        SYS_sched_getparam,
        SYS_sched_getscheduler,
        SYS_sched_get_priority_max,
        SYS_sched_get_priority_min,
        SYS_getpriority,
        SYS_membarrier,
        SYS_exit,
        SYS_exit_group,
        SYS_wait4,
        SYS_waitid,
        SYS_restart_syscall,
        // time
        SYS_clock_gettime,
        SYS_clock_getres,
        SYS_clock_nanosleep,
        SYS_nanosleep,
        SYS_gettimeofday,
        SYS_getitimer,
        SYS_setitimer,
        SYS_timer_create,
        SYS_timer_settime,
        SYS_timer_gettime,
        SYS_timer_getoverrun,
        SYS_timer_delete,
        SYS_timerfd_create,
        SYS_timerfd_settime,
        SYS_timerfd_gettime,
        // memory (modules are mapped from anonymous files)
        SYS_mmap,
        SYS_munmap,
        SYS_mprotect,
        SYS_mremap,
        SYS_madvise,
        SYS_msync,
        SYS_mincore,
        SYS_brk,
        SYS_memfd_create,
        SYS_get_mempolicy,
        // signals (Landlock keeps them to the process)
        SYS_rt_sigaction,
        SYS_rt_sigprocmask,
        SYS_rt_sigreturn,
        SYS_rt_sigpending,
        SYS_rt_sigtimedwait,
        SYS_rt_sigsuspend,
        SYS_sigaltstack,
        SYS_kill,
        SYS_tgkill,
        SYS_tkill,
        // files (Landlock decides which)
        SYS_read,
        SYS_write,
        SYS_readv,
        SYS_writev,
        SYS_pread64,
        SYS_pwrite64,
        SYS_preadv,
        SYS_pwritev,
        SYS_preadv2,
        SYS_pwritev2,
        SYS_openat,
        SYS_openat2,
        SYS_close,
        SYS_close_range,
        SYS_fstat,
        SYS_newfstatat,
        SYS_statx,
        SYS_statfs,
        SYS_fstatfs,
        SYS_lseek,
        SYS_faccessat,
        SYS_faccessat2,
        SYS_getdents64,
        SYS_getcwd,
        SYS_chdir,
        SYS_fchdir,
        SYS_dup,
        SYS_dup3,
        SYS_fcntl,
        SYS_flock,
        SYS_fsync,
        SYS_fdatasync,
        SYS_sync_file_range,
        SYS_ftruncate,
        SYS_truncate,
        SYS_fallocate,
        SYS_fadvise64,
        SYS_renameat,
        SYS_renameat2,
        SYS_mkdirat,
        SYS_unlinkat,
        SYS_linkat,
        SYS_symlinkat,
        SYS_readlinkat,
        SYS_umask,
        SYS_pipe2,
        SYS_eventfd2,
        SYS_ppoll,
        SYS_pselect6,
        SYS_epoll_create1,
        SYS_epoll_ctl,
        SYS_epoll_pwait,
        // the window's display connection and the broker's socket, made before
        SYS_sendmsg,
        SYS_recvmsg,
        SYS_sendto,
        SYS_recvfrom,
        SYS_shutdown,
        SYS_getsockopt,
        SYS_setsockopt,
        SYS_getsockname,
        SYS_getpeername,
        // who and where it is
        SYS_getpid,
        SYS_gettid,
        SYS_getppid,
        SYS_getuid,
        SYS_geteuid,
        SYS_getgid,
        SYS_getegid,
        SYS_getgroups,
        SYS_getresuid,
        SYS_getresgid,
        SYS_getpgid,
        SYS_getsid,
        SYS_getrusage,
        SYS_sysinfo,
        SYS_uname,
        SYS_capget,
        SYS_getrandom,
        SYS_prctl,
#if defined(__x86_64__)
        SYS_open,
        SYS_stat,
        SYS_lstat,
        SYS_access,
        SYS_pipe,
        SYS_select,
        SYS_poll,
        SYS_epoll_create,
        SYS_epoll_wait,
        SYS_eventfd,
        SYS_dup2,
        SYS_getdents,
        SYS_rename,
        SYS_mkdir,
        SYS_rmdir,
        SYS_unlink,
        SYS_link,
        SYS_symlink,
        SYS_readlink,
        SYS_creat,
        SYS_time,
        SYS_alarm,
        SYS_pause,
        SYS_arch_prctl,
        SYS_getpgrp,
#endif
#if defined(SYS_futex_waitv)
        SYS_futex_waitv,
#endif
#if defined(SYS_epoll_pwait2)
        SYS_epoll_pwait2,
#endif
    };
    if (kLeakCheckerTraces) {
        calls.push_back(SYS_ptrace);
    }
    return calls;
}

// Namespaces a new thread could be started in.
constexpr uint32_t kNewNamespaces = CLONE_NEWNS | CLONE_NEWCGROUP | CLONE_NEWUTS | CLONE_NEWIPC |
                                    CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNET;

// Terminal requests that type into a terminal or take one over: with them
// code in the device could make the shell that started it run a command.
constexpr uint32_t kTerminalTakeovers[] = {TIOCSTI, TIOCLINUX, TIOCCONS, TIOCSCTTY, TIOCSETD};

// A filter program with forward jumps to labels filled in at the end.
class Program {
  public:
    enum Label {
        kAllow,
        kRefuse,
        kNoSuchCall,
        kCheckSocket,
        kCheckClone,
        kCheckIoctl,
        kCheckLimit,
        kLabels
    };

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
    // Jumps to `label` when the loaded word has any bit of `mask`.
    void JumpIfAnyBit(uint32_t mask, Label label) {
        jumps_.push_back({code_.size(), label, true});
        code_.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, mask, 0, 0));
    }
    // Jumps to `label` when the loaded word has no bit of `mask`.
    void JumpIfNoBit(uint32_t mask, Label label) {
        jumps_.push_back({code_.size(), label, false});
        code_.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, mask, 0, 0));
    }
    // The loaded word and `mask`.
    void And(uint32_t mask) { code_.push_back(BPF_STMT(BPF_ALU | BPF_AND | BPF_K, mask)); }
    void Mark(Label label) { labels_[label] = code_.size(); }

    // The program, or nothing when a jump is longer than a filter can say.
    std::optional<std::vector<sock_filter>> Finish() {
        for (const Jump& jump : jumps_) {
            const size_t distance = labels_[jump.label] - jump.at - 1;
            if (distance > UINT8_MAX) {
                return std::nullopt;
            }
            (jump.whenTrue ? code_[jump.at].jt : code_[jump.at].jf) =
                static_cast<uint8_t>(distance);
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

std::optional<std::vector<sock_filter>> BuildFilter() {
    constexpr uint32_t kRefuseWithEperm = SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA);
    // clone3's flags lie behind a pointer the filter cannot follow; told it
    // does not exist, the C library starts threads with clone.
    constexpr uint32_t kNoSuchCallError = SECCOMP_RET_ERRNO | (ENOSYS & SECCOMP_RET_DATA);
    Program program;
    program.Load(offsetof(seccomp_data, arch));
    program.JumpIfNotEqual(kArchitecture, Program::kRefuse);
    program.Load(offsetof(seccomp_data, nr));
    if (kForeignCallBit != 0) {
        program.JumpIfAtLeast(kForeignCallBit, Program::kRefuse);
    }
    for (const uint32_t call : AllowedCalls()) {
        program.JumpIfEqual(call, Program::kAllow);
    }
    program.JumpIfEqual(SYS_clone, Program::kCheckClone);
    program.JumpIfEqual(SYS_clone3, Program::kNoSuchCall);
    program.JumpIfEqual(SYS_ioctl, Program::kCheckIoctl);
    program.JumpIfEqual(SYS_prlimit64, Program::kCheckLimit);
    program.JumpIfEqual(SYS_socket, Program::kCheckSocket);
    program.JumpIfEqual(SYS_socketpair, Program::kCheckSocket);
    program.Return(kRefuseWithEperm);
    // Threads (sharing the memory), never a process of its own, never in
    // namespaces of their own.
    program.Mark(Program::kCheckClone);
    program.Load(offsetof(seccomp_data, args[0]));
    program.JumpIfAnyBit(kNewNamespaces, Program::kRefuse);
    program.JumpIfNoBit(CLONE_VM, Program::kRefuse);
    program.Return(SECCOMP_RET_ALLOW);
    // Every terminal request but those that type into the terminal or take
    // it over (the request is the second argument, in its low word).
    program.Mark(Program::kCheckIoctl);
    program.Load(offsetof(seccomp_data, args[1]));
    for (const uint32_t request : kTerminalTakeovers) {
        program.JumpIfEqual(request, Program::kRefuse);
    }
    program.Return(SECCOMP_RET_ALLOW);
    // Its own limits only (process 0 is the caller), never another's.
    program.Mark(Program::kCheckLimit);
    program.Load(offsetof(seccomp_data, args[0]));
    program.JumpIfNotEqual(0, Program::kRefuse);
    program.Load(offsetof(seccomp_data, args[0]) + 4);
    program.JumpIfNotEqual(0, Program::kRefuse);
    program.Return(SECCOMP_RET_ALLOW);
    // Sockets: local stream ones only, which cannot send to an address (the
    // family is the first argument, the type the second, in their low words;
    // the type's flags are above its low four bits).
    program.Mark(Program::kCheckSocket);
    program.Load(offsetof(seccomp_data, args[0]));
    program.JumpIfNotEqual(AF_UNIX, Program::kRefuse);
    program.Load(offsetof(seccomp_data, args[1]));
    program.And(0xF);
    program.JumpIfNotEqual(SOCK_STREAM, Program::kRefuse);
    program.Mark(Program::kAllow);
    program.Return(SECCOMP_RET_ALLOW);
    program.Mark(Program::kNoSuchCall);
    program.Return(kNoSuchCallError);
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
    std::optional<std::vector<sock_filter>> code = BuildFilter();
    if (!code) {
        outcome.problem = "the filter's list of calls is too long for its jumps";
        return outcome;
    }
    const sock_fprog program{static_cast<unsigned short>(code->size()), code->data()};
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
