// Device's side of the object store that a host reaches: bytes in, files
// checked and deleted, the room left, and the file a user drops.
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include "base/utf.h"
#include "host/device.h"
#include "shell/install/installer.h"
#include "store/device_path.h"

namespace device {

namespace {

// An anonymous host file, closed when it goes.
class MemoryFile {
  public:
    // memfd_create makes a file that has no name on any file system. If it fails, fd_ stays
    // negative: Write then reports false and the destructor skips the close.
    MemoryFile() : fd_(::memfd_create("device-data", MFD_CLOEXEC)) {}
    ~MemoryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Writes all of `bytes` from the current offset. It retries on EINTR and resumes after short
    // writes. Any other error, or a write of zero bytes, returns false. An empty view writes
    // nothing and succeeds.
    bool Write(std::string_view bytes) {
        if (fd_ < 0) {
            return false;
        }
        size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return false;
            }
            written += static_cast<size_t>(n);
        }
        return true;
    }
    // A path-based copy can open this descriptor through the /proc/self/fd link. The link works
    // only while this object lives, so any copy through it must finish first.
    std::filesystem::path Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

  private:
    int fd_;
};

}  // namespace

// Any failure to create or fill the memory file comes back as ERROR_OUTOFMEMORY. Otherwise the
// result is the store's own code.
DWORD Device::PutData(std::string_view bytes, std::u16string_view devicePath) {
    // Through an anonymous host file, which the store copies as any host
    // file: whole or not at all, within its room.
    MemoryFile file;
    if (!file.Write(bytes)) {
        return ERROR_OUTOFMEMORY;
    }
    return machine_.store().Put(file.Path(), devicePath);
}

bool Device::FileExists(std::u16string_view devicePath) const {
    const std::optional<std::filesystem::path> host = machine_.ResolveFile(devicePath);
    std::error_code error;
    // The error_code overload keeps a failing check from throwing. Such a failure counts as
    // absent, and so does a path that resolves to nothing.
    return host && std::filesystem::exists(*host, error);
}

std::optional<std::filesystem::path> Device::HostFile(std::u16string_view devicePath) const {
    return machine_.ResolveFile(devicePath);
}

std::filesystem::path Device::HiveFile() {
    return machine_.registry().hiveFile();
}

DWORD Device::Delete(std::u16string_view devicePath) {
    return machine_.store().Delete(devicePath);
}

StoreSpace Device::Space() const {
    return {machine_.store().Capacity(), machine_.store().Room()};
}

// The checks run in order. A locked device refuses first. Next, a name that is empty, ".", "..",
// or holds a slash or backslash gets ERROR_INVALID_NAME without touching the store. Then the store
// copies the bytes, and only a stored file reaches the cabinet check. For example, a stored
// "setup.cab" goes to the installer, while "a/b.txt" is refused before any copy.
DroppedFile Device::Drop(std::string_view name, std::string_view bytes) {
    const std::string shown(name);
    // The path is built before the name is checked, but it is used only when plainName holds.
    const std::u16string devicePath = u"\\My Documents\\" + FromUtf8(shown);
    const bool plainName = !name.empty() && name != "." && name != ".." &&
                           name.find_first_of("/\\") == std::string_view::npos;
    DroppedFile dropped;
    if (const std::string locked = LockedReason(); !locked.empty()) {
        dropped = {DroppedFile::Outcome::Refused, ERROR_ACCESS_DENIED,
                   "drop: " + shown + " refused: " + locked};
    } else if (const DWORD stored =
                   plainName ? PutData(bytes, devicePath) : DWORD{ERROR_INVALID_NAME};
               stored != ERROR_SUCCESS) {
        dropped = {DroppedFile::Outcome::Refused, stored,
                   "drop: " + shown + " cannot be copied to \\My Documents: error " +
                       std::to_string(stored)};
    } else {
        if (!HasExtension(devicePath, u".cab")) {
            dropped = {DroppedFile::Outcome::Copied, ERROR_SUCCESS,
                       "drop: " + shown + " copied to \\My Documents"};
        } else if (StartInstaller(machine_, devicePath).process != nullptr) {
            dropped = {DroppedFile::Outcome::Installing, ERROR_SUCCESS,
                       "drop: " + shown + " handed to the installer"};
        } else {
            // The cabinet is already in \My Documents here, because the store took it. `error`
            // stays ERROR_SUCCESS, so a caller tells this case only by the outcome and the line.
            dropped = {DroppedFile::Outcome::Refused, ERROR_SUCCESS,
                       "drop: the installer cannot start for " + shown};
        }
    }
    // Every outcome, refusals included, goes to the machine's log before it is returned.
    machine_.Log(dropped.line);
    return dropped;
}

}  // namespace device
