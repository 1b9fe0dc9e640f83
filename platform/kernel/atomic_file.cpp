/*
 * Writes a file all or nothing. The content goes to a sibling file named with .tmp appended, is
 * flushed, and is renamed over the target; the folder is then flushed so the rename survives a
 * crash.
 */
#include "kernel/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

namespace device {

namespace {

// Loops because write may accept fewer bytes than asked, and any error ends it with false.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t written = write(fd, content.data(), content.size());
        if (written < 0) {
            return false;
        }
        content.remove_prefix(size_t(written));
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    bool written = WriteAll(fd, content) && fsync(fd) == 0;
    // close runs even after a failed write, and its own failure also counts as one.
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // The target is already replaced here, so a failed folder flush does not change the result.
    int folder = open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

}  // namespace device
