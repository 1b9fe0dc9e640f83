#include "host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pocketpc {

namespace {

Status Failure(const std::filesystem::path& path, int error) {
    return Status::Failure("cannot write " + path.string() + ": " + std::strerror(error));
}

}  // namespace

HostFileText ReadHostFile(const std::filesystem::path& path, size_t limit) {
    const auto failed = [](const std::string& why) { return HostFileText{std::nullopt, why}; };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return failed(error == ENOENT ? "no such file"
                                      : "unreadable: " + std::string(std::strerror(error)));
    }
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return failed("a folder, not a file");
    }
    std::string contents;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return failed("unreadable: " + std::string(std::strerror(error)));
        }
        if (n == 0) {
            break;
        }
        if (contents.size() + static_cast<size_t>(n) > limit) {
            ::close(fd);
            return failed("larger than " + std::to_string(limit) + " bytes");
        }
        contents.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return {std::move(contents), {}};
}

Status WriteHostFile(const std::filesystem::path& path, std::string_view contents) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Failure(path, errno);
    }
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            return Failure(path, error);
        }
        written += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    if (::close(fd) != 0 || !synced) {
        const int error = synced ? errno : syncError;
        ::unlink(temporary.c_str());
        return Failure(path, error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failure(path, error);
    }
    return Status::Ok();
}

}  // namespace pocketpc
