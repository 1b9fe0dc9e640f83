/*
 * Implements HostFiles on the host's POSIX calls, one call per method, turning each outcome into 0
 * or errno through ErrnoUnless. Write loops until every byte is out, and SyncFolder opens, fsyncs
 * and closes the folder itself. The single System instance holds no state and lives in a
 * function-local static, so SystemFiles gives every caller the same object.
 */
#include "base/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace device {

namespace {

int ErrnoUnless(bool ok) {
    // errno is read only on failure, so this must run straight after the call it reports on.
    return ok ? 0 : errno;
}

class System final : public HostFiles {
  public:
    int Open(const std::filesystem::path& path, int flags, mode_t mode, int& fd) override {
        // O_NOFOLLOW makes open fail when the path's last part is a symbolic link.
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, mode);
        return ErrnoUnless(fd >= 0);
    }

    int Write(int fd, std::span<const char> bytes) override {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd, bytes.data(), bytes.size());
            // A write interrupted by a signal is retried; a short count advances the span and
            // loops for the rest.
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                return errno;
            }
            bytes = bytes.subspan(static_cast<size_t>(n));
        }
        return 0;
    }

    int Sync(int fd) override { return ErrnoUnless(::fsync(fd) == 0); }
    int Close(int fd) override { return ErrnoUnless(::close(fd) == 0); }

    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return ErrnoUnless(::rename(from.c_str(), to.c_str()) == 0);
    }
    int Remove(const std::filesystem::path& file) override {
        return ErrnoUnless(::unlink(file.c_str()) == 0);
    }
    int MakeFolder(const std::filesystem::path& folder) override {
        return ErrnoUnless(::mkdir(folder.c_str(), 0755) == 0);
    }
    int RemoveFolder(const std::filesystem::path& folder) override {
        return ErrnoUnless(::rmdir(folder.c_str()) == 0);
    }

    int SyncFolder(const std::filesystem::path& folder) override {
        // An empty path stands for the current folder.
        const int fd =
            ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return errno;
        }
        const int error = ErrnoUnless(::fsync(fd) == 0);
        ::close(fd);
        return error;
    }
};

}  // namespace

HostFiles& SystemFiles() {
    static System files;
    return files;
}

}  // namespace device
