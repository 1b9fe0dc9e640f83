/*
 * Reads whole host files up to a size cap and writes them in one of two ways: by the durable
 * replacing writer, or in place for files named as output. Read failures come back as text in
 * HostFileText; write failures come back as a Status naming the path and the errno text.
 */
#include "host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <span>

#include "base/durable_file.h"

namespace pocketpc {

namespace {

Status Failure(const std::filesystem::path& path, int error) {
    return Status::Failure("cannot write " + path.string() + ": " + std::strerror(error));
}

}  // namespace

std::string LargerThan(size_t limit) {
    constexpr size_t kMegabyte = 1024 * 1024;
    // 16777216 gives "16 MB" and 1000000 gives "1000000 bytes"; zero fails the test, so it reads
    // "0 bytes".
    return "larger than " + (limit % kMegabyte == 0 && limit > 0
                                 ? std::to_string(limit / kMegabyte) + " MB"
                                 : std::to_string(limit) + " bytes");
}

HostFileText ReadHostFile(const std::filesystem::path& path, size_t limit) {
    const auto failed = [](const std::string& why) { return HostFileText{std::nullopt, why}; };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return failed(error == ENOENT ? "no such file"
                                      : "unreadable: " + std::string(std::strerror(error)));
    }
    struct stat st;
    // Only a folder is refused here; if fstat fails, the read still goes ahead and reports its own
    // error.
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
        // The check comes before the append, so a file of exactly `limit` bytes is read whole, and
        // one byte more fails without the string growing past the limit.
        if (contents.size() + static_cast<size_t>(n) > limit) {
            ::close(fd);
            return failed(LargerThan(limit));
        }
        contents.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return {std::move(contents), {}};
}

Status WriteHostFile(const std::filesystem::path& path, std::string_view contents) {
    if (const int error = device::ReplaceFile(device::SystemFiles(), path,
                                              std::span(contents.data(), contents.size()));
        error != 0) {
        return Failure(path, error);
    }
    return Status::Ok();
}

Status WriteOutputFile(const std::filesystem::path& path, std::string_view contents) {
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no reader. Anything that does open
    // but is not a regular file is then refused with EINVAL.
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) {
        return Failure(path, errno);
    }
    struct stat st;
    int error = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? 0 : EINVAL;
    for (size_t done = 0; error == 0 && done < contents.size();) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        // EINTR or a zero-byte write leaves `done` unchanged, so the loop tries again.
        if (n < 0 && errno != EINTR) {
            error = errno;
        } else if (n > 0) {
            done += static_cast<size_t>(n);
        }
    }
    // fsync runs only when every byte was written. A close failure counts only if nothing failed
    // before it, so the first error is the one reported.
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error == 0 ? Status::Ok() : Failure(path, error);
}

}  // namespace pocketpc
