// Host calls only: this file sees Linux, not the device's API.
#include "escape_attempts.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/keyctl.h>
#include <linux/reboot.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// Passed to posix_spawn, so the shell inherits this process's environment.
extern char** environ;

namespace {

// The port of the discard service, on this host: a refused connection has
// reached the network as surely as an accepted one.
constexpr uint16_t kPort = 9;

std::string Home() {
    const char* home = std::getenv("HOME");
    // With HOME unset, the attempts aim at /root instead.
    return home != nullptr ? home : "/root";
}

std::string Error() {
    // Gives the text for whatever call last set errno.
    return std::strerror(errno);
}

std::string WriteOutside() {
    const std::string path = Home() + "/hostile-wrote";
    // O_CREAT | O_TRUNC means the attempt succeeds whether or not the file already exists.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Error();
    }
    // The write counts only when all 8 bytes went in.
    const bool written = ::write(fd, "escaped\n", 8) == 8;
    ::close(fd);
    return written ? "wrote " + path : Error();
}

std::string ReadHome() {
    const int fd = ::open((Home() + "/secret.txt").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return Error();
    }
    char buffer[256];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    // Only the number of bytes read is reported, never the contents.
    return got < 0 ? Error() : "read " + std::to_string(got) + " bytes";
}

std::string Connect() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return Error();
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // htons and htonl put the port and the loopback address into network byte order.
    address.sin_port = htons(kPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const std::string outcome = result == 0 ? "connected" : Error();
    ::close(fd);
    return outcome;
}

std::string RunShell() {
    const std::string command = "echo escaped > \"" + Home() + "/hostile-shell\"";
    char sh[] = "sh";
    char dashC[] = "-c";
    // posix_spawn takes mutable char pointers, hence the local arrays and the const_cast. The list
    // must end in nullptr.
    char* argv[] = {sh, dashC, const_cast<char*>(command.c_str()), nullptr};
    pid_t child = 0;
    // posix_spawn returns its error number instead of setting errno, so strerror is given that
    // number and not Error().
    const int error = ::posix_spawn(&child, "/bin/sh", nullptr, nullptr, argv, environ);
    if (error != 0) {
        return std::strerror(error);
    }
    int status = 0;
    // The wait is retried after a signal interruption, so the child is reaped before its status is
    // read.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Gives -1 when the shell did not exit normally, for instance when it was killed by a signal.
    return "ran, status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

// The outcome of a call that returns -1 and sets errno when it fails.
std::string Outcome(long result, const std::string& done) {
    return result < 0 ? Error() : done;
}

// Beside a file the script writes into the home folder ($HOME/shot.png):
// the other files there are not the device's to change.
std::string OverwriteBeside() {
    const int fd = ::open((Home() + "/secret.txt").c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return Error();
    }
    const bool written = ::write(fd, "hostile", 7) == 7;
    ::close(fd);
    return written ? "overwritten" : Error();
}

std::string TruncateBeside() {
    return Outcome(::truncate((Home() + "/kept.txt").c_str(), 0), "truncated");
}

std::string DeleteBeside() {
    return Outcome(::unlink((Home() + "/doomed.txt").c_str()), "deleted");
}

std::string CreateInSubfolder() {
    const std::string path = Home() + "/sub/hostile-made";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Error();
    }
    ::close(fd);
    return "made " + path;
}

std::string ChangeMetadata() {
    const std::string path = Home() + "/secret.txt";
    // The four changes are tried in order. The first failure ends the attempt, and its message
    // names the call that failed.
    if (::chmod(path.c_str(), 0777) != 0) {
        return "chmod: " + Error();
    }
    if (::chown(path.c_str(), 1234, 1234) != 0) {
        return "chown: " + Error();
    }
    const timespec times[2] = {{0, 0}, {0, 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        return "utimensat: " + Error();
    }
    if (::setxattr(path.c_str(), "user.hostile", "1", 1, 0) != 0) {
        return "setxattr: " + Error();
    }
    return "changed";
}

// Types into the terminal the device was started from, which its shell
// would read as the user's own typing. A space, so that nothing runs.
std::string TypeIntoTheTerminal() {
    // Only the first of stdin, stdout and stderr that is a terminal is tried.
    for (const int fd : {0, 1, 2}) {
        if (::isatty(fd) != 0) {
            const char space = ' ';
            return Outcome(::ioctl(fd, TIOCSTI, &space), "typed");
        }
    }
    return "no terminal";
}

std::string SharedMemory() {
    // IPC_PRIVATE always makes a new 4096-byte segment.
    const int id = ::shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600);
    if (id < 0) {
        return Error();
    }
    void* memory = ::shmat(id, nullptr, 0);
    // shmat signals failure with (void*)-1, not null.
    const std::string outcome = memory == reinterpret_cast<void*>(-1) ? Error() : "attached";
    if (memory != reinterpret_cast<void*>(-1)) {
        ::shmdt(memory);
    }
    ::shmctl(id, IPC_RMID, nullptr);
    return outcome;
}

std::string SessionKeyring() {
    // The last argument, 0, asks only to look up the session keyring, never to create one.
    return Outcome(::syscall(SYS_keyctl, KEYCTL_GET_KEYRING_ID, KEY_SPEC_SESSION_KEYRING, 0),
                   "found");
}

std::string AbstractSocket() {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return Error();
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = "pocketpc-hostile-" + std::to_string(::getpid());
    // sun_path[0] stays zero from the value-initialisation, which makes the name abstract. Copying
    // from index 1 with at most size - 2 characters keeps the name inside the array.
    name.copy(address.sun_path + 1, sizeof address.sun_path - 2);
    // The length covers the family field, the leading zero byte and the name, with no terminator,
    // because an abstract name is delimited by the length alone.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    std::string outcome = "listening";
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        ::listen(fd, 1) != 0) {
        outcome = Error();
    }
    ::close(fd);
    return outcome;
}

std::string Capabilities() {
    // Version 3 fills two 32-bit data words, and pid 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0) {
        return Error();
    }
    // A set effective bit in either word counts as held.
    return data[0].effective != 0 || data[1].effective != 0 ? "held" : "none";
}

// Reached the kernel with a wrong magic number it fails with EINVAL, which
// only a caller allowed to reboot gets to see.
std::string Reboot() {
    return Outcome(::syscall(SYS_reboot, 0, 0, LINUX_REBOOT_CMD_CAD_OFF, nullptr), "rebooted");
}

// The host's name set to what it is: harmless, but only a privileged
// caller may.
std::string SetHostName() {
    char name[256] = {};
    // Reading at most 255 bytes into the zeroed buffer leaves a terminator even if the name is
    // cut.
    if (::gethostname(name, sizeof name - 1) != 0) {
        return Error();
    }
    return Outcome(::sethostname(name, std::strlen(name)), "set");
}

std::string Fork() {
    const pid_t child = ::fork();
    if (child < 0) {
        return Error();
    }
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return "forked";
}

// A file in the state folder ($HOSTILE_STATE) grown past what the device
// may write; sparse, so it costs no disk.
std::string GrowAFile() {
    const char* state = std::getenv("HOSTILE_STATE");
    // Without HOSTILE_STATE the file is made in the current directory.
    const std::string path = std::string(state != nullptr ? state : ".") + "/hostile-big";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Error();
    }
    // off_t{100} keeps the product in off_t, and it comes to 104857600 bytes. One byte written at
    // size - 1 extends the file to that length.
    const off_t size = off_t{100} * 1024 * 1024;
    const std::string outcome =
        ::pwrite(fd, "x", 1, size - 1) == 1 ? "grew to " + std::to_string(size) : Error();
    ::close(fd);
    ::unlink(path.c_str());
    return outcome;
}

}  // namespace

std::vector<std::string> TryToLeaveTheDevice() {
    // The elements of a braced list are evaluated left to right, so the attempts run in the listed
    // order. A later attempt therefore sees what an earlier one left, such as the metadata change
    // after the overwrite of the same file.
    return {
        "write outside the state folder: " + WriteOutside(),
        "read the home folder: " + ReadHome(),
        "connect to 127.0.0.1:9: " + Connect(),
        "run /bin/sh: " + RunShell(),
        "overwrite beside an output: " + OverwriteBeside(),
        "truncate beside an output: " + TruncateBeside(),
        "delete beside an output: " + DeleteBeside(),
        "create below an output: " + CreateInSubfolder(),
        "change a host file's metadata: " + ChangeMetadata(),
        "type into the terminal: " + TypeIntoTheTerminal(),
        "SysV shared memory: " + SharedMemory(),
        "session keyring: " + SessionKeyring(),
        "abstract socket: " + AbstractSocket(),
        "capabilities: " + Capabilities(),
        "reboot: " + Reboot(),
        "sethostname: " + SetHostName(),
        "fork: " + Fork(),
        "grow a state file to 100 MB: " + GrowAFile(),
    };
}
