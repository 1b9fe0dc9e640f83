#include "registry/atomic_file.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace device {

namespace {

// Closes the descriptor on every path out.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now, so that a failing close is reported.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

int WriteAllBytes(int fd, std::span<const BYTE> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return 0;
}

// The temporary is always a new file: whatever lies at its name (a leftover,
// or a link a host user planted to have the write land elsewhere) goes first.
int WriteTemporary(const std::filesystem::path& temporary, std::span<const BYTE> bytes) {
    ::unlink(temporary.c_str());
    Fd file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.get() < 0) {
        return errno;
    }
    if (const int error = WriteAllBytes(file.get(), bytes); error != 0) {
        return error;
    }
    if (::fsync(file.get()) != 0 || file.Close() != 0) {
        return errno;
    }
    return 0;
}

}  // namespace

int WriteFileAtomically(const std::filesystem::path& path, std::span<const BYTE> bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    if (const int error = WriteTemporary(temporary, bytes); error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return error;
    }
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    Fd directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0 || ::fsync(directory.get()) != 0) {
        return errno;
    }
    return 0;
}

}  // namespace device
