/*
 * Confines the process with Landlock through raw system calls. It asks the kernel for its ABI
 * version and builds a ruleset that handles every file right that version knows, plus TCP from ABI
 * 4 and scoping from ABI 6. It adds one path-beneath rule per HostPathRule, with rights trimmed to
 * what the version and the file's kind allow, then sets no_new_privs and restricts itself. Each
 * step records into a LandlockOutcome, and the first failing system call ends it with its reason
 * in problem and enforced left false.
 */
#include "landlock.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace pocketpc {

namespace {

// The kernel's Landlock interface, written out here: the distribution's
// headers describe an older ABI than the kernels this runs on offer.
struct RulesetAttributes {
    uint64_t handledAccessFs;
    uint64_t handledAccessNet;
    uint64_t scoped;
};

// Packed to match the kernel's layout, which has no padding between the 64-bit rights and the
// descriptor.
struct PathBeneathAttributes {
    uint64_t allowedAccess;
    int32_t parentFd;
} __attribute__((packed));

constexpr unsigned kCreateRulesetVersion = 1U << 0;
constexpr int kRulePathBeneath = 1;

// Bits not named here still fall inside kAbiOneRights, so they are handled, and since no rule
// grants them they stay refused.
constexpr uint64_t kExecute = 1ULL << 0;
constexpr uint64_t kWriteFile = 1ULL << 1;
constexpr uint64_t kReadFile = 1ULL << 2;
constexpr uint64_t kReadDir = 1ULL << 3;
constexpr uint64_t kRemoveDir = 1ULL << 4;
constexpr uint64_t kRemoveFile = 1ULL << 5;
constexpr uint64_t kMakeDir = 1ULL << 7;
constexpr uint64_t kMakeReg = 1ULL << 8;
constexpr uint64_t kMakeSym = 1ULL << 12;
constexpr uint64_t kRefer = 1ULL << 13;        // ABI 2
constexpr uint64_t kTruncate = 1ULL << 14;     // ABI 3
constexpr uint64_t kIoctlDevice = 1ULL << 15;  // ABI 5
// Every right of ABI 1: execute through make-symlink.
constexpr uint64_t kAbiOneRights = (kMakeSym << 1) - 1;

constexpr uint64_t kBindTcp = 1ULL << 0;                  // ABI 4
constexpr uint64_t kConnectTcp = 1ULL << 1;               // ABI 4
constexpr uint64_t kScopeAbstractUnixSocket = 1ULL << 0;  // ABI 6
constexpr uint64_t kScopeSignal = 1ULL << 1;              // ABI 6

// The rights a file (not a folder) can be given.
constexpr uint64_t kFileRights = kExecute | kWriteFile | kReadFile | kTruncate | kIoctlDevice;

// Example: ABI 1 handles bits 0 to 12 only (0x1FFF), and ABI 3 adds refer and truncate. ABI 4
// handles the same file rights as 3, and ABI 5 and later add device ioctl.
uint64_t FileSystemRightsOf(int abi) {
    uint64_t rights = kAbiOneRights;
    if (abi >= 2) {
        rights |= kRefer;
    }
    if (abi >= 3) {
        rights |= kTruncate;
    }
    if (abi >= 5) {
        rights |= kIoctlDevice;
    }
    return rights;
}

// ReadWrite leaves out execute and making symbolic links; being handled, they stay refused beneath
// the folder.
uint64_t RightsFor(HostAccess access) {
    switch (access) {
        case HostAccess::Read:
            return kReadFile | kReadDir;
        case HostAccess::ReadWrite:
            return kReadFile | kReadDir | kWriteFile | kTruncate | kRemoveDir | kRemoveFile |
                   kMakeDir | kMakeReg | kRefer;
        case HostAccess::WriteFile:
            return kWriteFile | kTruncate;
    }
    return 0;
}

int AbiVersion() {
    // With null attributes and the version flag, the call returns the ABI number instead of a
    // ruleset; a kernel without Landlock fails it, which is taken as 0.
    const long version = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, kCreateRulesetVersion);
    return version < 0 ? 0 : static_cast<int>(version);
}

// A descriptor closed when it goes.
class Descriptor {
  public:
    // Takes ownership of `fd`. A negative one, as a failed open gives, is kept but never closed.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// Reads errno when called, so it must come straight after the failing call.
std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

}  // namespace

LandlockOutcome RestrictWithLandlock(const std::vector<HostPathRule>& rules) {
    LandlockOutcome outcome;
    outcome.abi = AbiVersion();
    // With no Landlock at all, enforced stays false and problem stays empty, which tells the
    // caller the kernel lacks it rather than that a step failed.
    if (outcome.abi == 0) {
        return outcome;
    }
    const uint64_t handled = FileSystemRightsOf(outcome.abi);
    RulesetAttributes attributes{handled, 0, 0};
    if (outcome.abi >= 4) {
        attributes.handledAccessNet = kBindTcp | kConnectTcp;
        outcome.tcpRefused = true;
    }
    if (outcome.abi >= 6) {
        attributes.scoped = kScopeAbstractUnixSocket | kScopeSignal;
        outcome.scoped = true;
    }
    const Descriptor ruleset(static_cast<int>(
        ::syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0U)));
    if (ruleset.get() < 0) {
        outcome.problem = Errno("cannot make a Landlock ruleset");
        return outcome;
    }
    for (const HostPathRule& rule : rules) {
        if (rule.makeFolder) {
            std::error_code ignored;
            std::filesystem::create_directories(rule.path, ignored);
        }
        if (rule.access == HostAccess::WriteFile) {
            // Creates the file without truncating it and closes it at once, so the O_PATH open
            // below has something to name.
            const Descriptor made(
                ::open(rule.path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644));
        }
        const Descriptor path(::open(rule.path.c_str(), O_PATH | O_CLOEXEC));
        struct stat st;
        if (path.get() < 0 || ::fstat(path.get(), &st) != 0) {
            outcome.missing.push_back(rule.path.string());
            continue;
        }
        // Example: a ReadWrite rule on ABI 1 loses truncate and refer. A Read rule on a plain file
        // keeps only kReadFile, since the kernel rejects folder rights on a file.
        uint64_t allowed = RightsFor(rule.access) & handled;
        if (!S_ISDIR(st.st_mode)) {
            allowed &= kFileRights;
        }
        if (allowed == 0) {
            continue;
        }
        const PathBeneathAttributes beneath{allowed, path.get()};
        if (::syscall(SYS_landlock_add_rule, ruleset.get(), kRulePathBeneath, &beneath, 0U) != 0) {
            outcome.problem = Errno("cannot add the Landlock rule for " + rule.path.string());
            return outcome;
        }
        // Read rules count as read paths, and ReadWrite and WriteFile rules as writable ones.
        ++(rule.access == HostAccess::Read ? outcome.readPaths : outcome.writablePaths);
    }
    // Without it the kernel refuses an unprivileged process a sandbox; with
    // it no program started later could gain privileges either.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        outcome.problem = Errno("cannot set no_new_privs");
        return outcome;
    }
    if (::syscall(SYS_landlock_restrict_self, ruleset.get(), 0U) != 0) {
        outcome.problem = Errno("cannot restrict the process with Landlock");
        return outcome;
    }
    outcome.enforced = true;
    return outcome;
}

}  // namespace pocketpc
