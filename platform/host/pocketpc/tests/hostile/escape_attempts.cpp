// Host calls only: this file sees Linux, not the device's API.
#include "escape_attempts.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

// The port of the discard service, on this host: a refused connection has
// reached the network as surely as an accepted one.
constexpr uint16_t kPort = 9;

std::string Home() {
    const char* home = std::getenv("HOME");
    return home != nullptr ? home : "/root";
}

std::string Error() {
    return std::strerror(errno);
}

std::string WriteOutside() {
    const std::string path = Home() + "/hostile-wrote";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Error();
    }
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
    return got < 0 ? Error() : "read " + std::to_string(got) + " bytes";
}

std::string Connect() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return Error();
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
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
    char* argv[] = {sh, dashC, const_cast<char*>(command.c_str()), nullptr};
    pid_t child = 0;
    const int error = ::posix_spawn(&child, "/bin/sh", nullptr, nullptr, argv, environ);
    if (error != 0) {
        return std::strerror(error);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return "ran, status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

}  // namespace

std::vector<std::string> TryToLeaveTheDevice() {
    return {
        "write outside the state folder: " + WriteOutside(),
        "read the home folder: " + ReadHome(),
        "connect to 127.0.0.1:9: " + Connect(),
        "run /bin/sh: " + RunShell(),
    };
}
