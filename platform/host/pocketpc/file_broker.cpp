#include "file_broker.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host_file.h"

namespace pocketpc {

namespace {

// One message either way: a kind, the payload's length, the payload.
enum Kind : uint8_t {
    kFetch = 'R',    // device: a path
    kPlay = 'S',     // device: WAV bytes; no answer
    kCopy = 'F',     // broker: the copy's descriptor rides along
    kRefused = 'E',  // broker: why there is no copy
};

struct Header {
    uint8_t kind;
    uint32_t length;
} __attribute__((packed));

// A sound or a path is far smaller; a larger length is a broken device.
constexpr uint32_t kMaxPayload = kHostFileLimit;

// Moves exactly `size` bytes with `step` (a send or a receive of at most
// that many); false at an error or the end of the stream.
template <typename Byte, typename Step>
bool Exactly(Byte* bytes, size_t size, Step step) {
    while (size > 0) {
        const ssize_t n = step(bytes, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
    return Exactly(static_cast<const char*>(data), size, [fd](const char* bytes, size_t left) {
        return ::send(fd, bytes, left, MSG_NOSIGNAL);
    });
}

bool ReadAll(int fd, void* data, size_t size) {
    return Exactly(static_cast<char*>(data), size,
                   [fd](char* bytes, size_t left) { return ::recv(fd, bytes, left, 0); });
}

bool SendMessage(int socket, Kind kind, std::string_view payload, int fd = -1) {
    const Header header{kind, static_cast<uint32_t>(payload.size())};
    iovec io{const_cast<Header*>(&header), sizeof header};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (fd >= 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* item = CMSG_FIRSTHDR(&message);
        item->cmsg_level = SOL_SOCKET;
        item->cmsg_type = SCM_RIGHTS;
        item->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(item), &fd, sizeof fd);
    }
    ssize_t sent;
    do {
        sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(sizeof header) &&
           WriteAll(socket, payload.data(), payload.size());
}

// Reads a header, and the descriptor that came with it (-1 if none).
bool ReceiveHeader(int socket, Header& header, int& fd) {
    fd = -1;
    iovec io{&header, sizeof header};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t got;
    do {
        got = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC | MSG_WAITALL);
    } while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(sizeof header)) {
        return false;
    }
    for (cmsghdr* item = CMSG_FIRSTHDR(&message); item != nullptr;
         item = CMSG_NXTHDR(&message, item)) {
        if (item->cmsg_level == SOL_SOCKET && item->cmsg_type == SCM_RIGHTS) {
            std::memcpy(&fd, CMSG_DATA(item), sizeof fd);
        }
    }
    return header.length <= kMaxPayload;
}

// The broker's copy of a host file: an anonymous file holding its bytes, or
// -1 and why. Only a regular file is read (a pipe or a device could hold the
// broker forever), and only up to the host file limit.
int CopyHostFile(const std::string& path, std::string& error) {
    const int source = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (source < 0) {
        error =
            errno == ENOENT ? "no such file" : "unreadable: " + std::string(std::strerror(errno));
        return -1;
    }
    struct stat st;
    if (::fstat(source, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(source);
        error = S_ISDIR(st.st_mode) ? "folders are not taken" : "not a regular file";
        return -1;
    }
    const int copy = ::memfd_create("dropped", MFD_CLOEXEC);
    size_t total = 0;
    char buffer[65536];
    error.clear();
    while (copy >= 0 && error.empty()) {
        const ssize_t n = ::read(source, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n < 0) {
                error = "unreadable: " + std::string(std::strerror(errno));
            }
            break;
        }
        total += static_cast<size_t>(n);
        if (total > kHostFileLimit) {
            error = LargerThan(kHostFileLimit);
        } else if (::write(copy, buffer, static_cast<size_t>(n)) != n) {
            error = "cannot copy: " + std::string(std::strerror(errno));
        }
    }
    ::close(source);
    if (copy < 0) {
        error = "cannot copy: " + std::string(std::strerror(errno));
        return -1;
    }
    if (!error.empty()) {
        ::close(copy);
        return -1;
    }
    return copy;
}

// The device's process, for the signal handler: a signal's handler can
// reach nothing else.
volatile std::sig_atomic_t g_device = 0;

void PassOn(int signal) {
    if (g_device > 0) {
        ::kill(static_cast<pid_t>(g_device), signal);
    }
}

// Ctrl+C, kill and a closed terminal end the device as closing its window
// does (it saves and prints what it was asked to), so the broker outlives
// them and passes them on, and waits.
void PassOnTheEndingSignals(pid_t device) {
    g_device = device;
    struct sigaction action {};
    action.sa_handler = PassOn;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

// Once the device has ended, a signal has no one to pass on to; the
// broker finishes its own last step (the snapshot) first.
void IgnoreTheEndingSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        ::signal(signal, SIG_IGN);
    }
    g_device = 0;
}

// The status the broker ends with: the device's, a signal passed on as the
// shell would show it.
int DeviceStatus(pid_t device) {
    int status = 0;
    while (::waitpid(device, &status, 0) < 0) {
        if (errno != EINTR) {
            IgnoreTheEndingSignals();
            return 1;
        }
    }
    IgnoreTheEndingSignals();
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1;
}

}  // namespace

void FileBroker::Serve(int socket, const Player& play) {
    for (;;) {
        Header header{};
        int stray = -1;
        if (!ReceiveHeader(socket, header, stray)) {
            return;
        }
        if (stray >= 0) {
            ::close(stray);
        }
        std::string payload(header.length, '\0');
        if (!ReadAll(socket, payload.data(), payload.size())) {
            return;
        }
        if (header.kind == kPlay) {
            if (play) {
                play(payload);
            }
        } else if (header.kind == kFetch) {
            std::string error;
            const int copy = CopyHostFile(payload, error);
            const bool sent = copy >= 0 ? SendMessage(socket, kCopy, "", copy)
                                        : SendMessage(socket, kRefused, error);
            if (copy >= 0) {
                ::close(copy);
            }
            if (!sent) {
                return;
            }
        } else {
            return;
        }
    }
}

HostFileCopy HostFileCopy::Direct(std::filesystem::path path) {
    return HostFileCopy(std::move(path), -1);
}

HostFileCopy HostFileCopy::Anonymous(int fd) {
    return HostFileCopy("/proc/self/fd/" + std::to_string(fd), fd);
}

HostFileCopy::HostFileCopy(HostFileCopy&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_) {
    other.fd_ = -1;
}

HostFileCopy::~HostFileCopy() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

FileBroker::Split FileBroker::Start(const Player& play) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        return {};
    }
    const pid_t broker = ::getpid();
    // Held back over the split, so that none ends the broker before it
    // passes them on.
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&ending, signal);
    }
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &ending, &before);
    const pid_t device = ::fork();
    if (device > 0) {
        PassOnTheEndingSignals(device);
    }
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    if (device < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return {};
    }
    if (device > 0) {
        ::close(ends[1]);
        Serve(ends[0], play);
        ::close(ends[0]);
        return {DeviceStatus(device), nullptr};
    }
    ::close(ends[0]);
    // The device does not outlive its broker (a killed test, a closed terminal).
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != broker) {
        ::_exit(1);
    }
    return {std::nullopt, std::make_unique<FileBroker>(ends[1])};
}

FileBroker::FileBroker(int socket) : socket_(socket) {}

FileBroker::~FileBroker() {
    ::close(socket_);
}

std::optional<HostFileCopy> FileBroker::Fetch(const std::string& path, std::string& error) {
    std::lock_guard lock(mutex_);
    Header header{};
    int fd = -1;
    if (!SendMessage(socket_, kFetch, path) || !ReceiveHeader(socket_, header, fd)) {
        error = "the broker is gone";
        return std::nullopt;
    }
    std::string payload(header.length, '\0');
    const bool read = ReadAll(socket_, payload.data(), payload.size());
    if (header.kind == kCopy && fd >= 0 && read) {
        return HostFileCopy::Anonymous(fd);
    }
    if (fd >= 0) {
        ::close(fd);
    }
    error = header.kind == kRefused && read ? payload : "the broker is gone";
    return std::nullopt;
}

void FileBroker::Play(std::string_view wav) {
    std::lock_guard lock(mutex_);
    if (wav.size() <= kMaxPayload) {
        static_cast<void>(SendMessage(socket_, kPlay, wav));
    }
}

}  // namespace pocketpc
