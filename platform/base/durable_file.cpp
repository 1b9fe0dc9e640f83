/*
 * Carries out the write-temporary, rename, sync-folder sequence through a HostFiles, so tests can
 * pass one that fails or cuts the power. ReplaceFile names the temporary, and WriteTemporary
 * creates it exclusively, writes, fixes the mode, syncs and closes it. The temporary is then
 * renamed over the file, and SyncFolderOf syncs the parent folder. RemoveTemporaries sweeps away
 * any names ending in kTemporarySuffix at start.
 */
#include "base/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <set>
#include <system_error>

namespace device {

namespace {

std::filesystem::path TemporaryOf(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += kTemporarySuffix;
    return temporary;
}

int WriteTemporary(HostFiles& files, const std::filesystem::path& temporary,
                   std::span<const char> bytes, mode_t mode) {
    // Removing the name first lets the exclusive create succeed over a leftover. If anything still
    // lies at the name, the open fails rather than writing through it.
    files.Remove(temporary);
    int fd = -1;
    if (const int error = files.Open(temporary, O_WRONLY | O_CREAT | O_EXCL, mode, fd);
        error != 0) {
        return error;
    }
    int error = files.Write(fd, bytes);
    // The mode is set on the descriptor (never by name), past the umask,
    // and only when the umask took from it: a confined process may change
    // no file's mode, and confines itself under a umask that takes nothing
    // from the modes the device uses.
    struct stat st;
    // Each step runs only if every earlier one succeeded, so the first errno is the one reported.
    if (error == 0 && ::fstat(fd, &st) != 0) {
        error = errno;
    }
    if (error == 0 && (st.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0) {
        error = errno;
    }
    if (error == 0) {
        error = files.Sync(fd);
    }
    // Close always runs, but its error is reported only when nothing before it failed.
    const int closed = files.Close(fd);
    return error != 0 ? error : closed;
}

}  // namespace

int SyncFolderOf(HostFiles& files, const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    // A bare file name has an empty parent, which means the current folder.
    return files.SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
}

int ReplaceFile(HostFiles& files, const std::filesystem::path& path, std::span<const char> bytes,
                mode_t mode) {
    const std::filesystem::path temporary = TemporaryOf(path);
    int error = WriteTemporary(files, temporary, bytes, mode);
    if (error == 0) {
        error = files.Rename(temporary, path);
    }
    // Covers a temporary left half-written or left after a failed rename. Its removal result is
    // ignored, so the first error wins.
    if (error != 0) {
        files.Remove(temporary);
        return error;
    }
    return SyncFolderOf(files, path);
}

int RemoveTemporaries(HostFiles& files, const std::filesystem::path& folder) {
    std::error_code walking;
    std::set<std::filesystem::path> found;
    // The walk stops at its first error, but temporaries found up to then are still removed.
    // Removal happens after the walk so the iterator never sees entries vanish.
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, walking);
         !walking && entry != std::filesystem::recursive_directory_iterator();
         entry.increment(walking)) {
        const std::string name = entry->path().filename().string();
        // A file named just ":new" is kept, since its name must be longer than the suffix. Folders
        // are kept too.
        if (name.size() > kTemporarySuffix.size() && name.ends_with(kTemporarySuffix) &&
            !entry->is_directory()) {
            found.insert(entry->path());
        }
    }
    int removed = 0;
    std::set<std::filesystem::path> folders;
    for (const std::filesystem::path& temporary : found) {
        if (files.Remove(temporary) == 0) {
            ++removed;
            folders.insert(temporary.parent_path());
        }
    }
    // Each parent folder is synced once, and its result does not change the count returned.
    for (const std::filesystem::path& parent : folders) {
        files.SyncFolder(parent);
    }
    return removed;
}

}  // namespace device
