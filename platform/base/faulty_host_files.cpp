/*
 * A HostFiles for tests that forwards each call to the real file system, but first counts it and
 * may fail it or cut the power. It keeps a model of what would survive a power cut: each file's
 * content at its last sync, and each folder's names at its last folder sync, keyed by an Id given
 * per inode. Sync and SyncFolder update that model. RestorePower wipes the folder, lays back only
 * the model, and takes the result as the new baseline. Once the power is off, every counted call
 * fails with EIO until RestorePower.
 */
#include "base/faulty_host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace device {

namespace {

// What the file open at `fd` holds now (the descriptor may be write-only).
std::string ReadAll(int fd) {
    // Reopening through /proc/self/fd gives a read handle even when fd is write-only.
    std::ifstream in("/proc/self/fd/" + std::to_string(fd), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

// The folder's contents at construction become the durable baseline.
FaultyHostFiles::FaultyHostFiles(std::filesystem::path folder) : root_(std::move(folder)) {
    RestorePower();
}

void FaultyHostFiles::Arm(Fault fault, int nth) {
    std::lock_guard lock(mutex_);
    fault_ = fault;
    nth_ = nth;
    // Counts restart here, so nth counts from the next call.
    made_ = {};
}

FaultyHostFiles::Counts FaultyHostFiles::Made() const {
    std::lock_guard lock(mutex_);
    return made_;
}

bool FaultyHostFiles::PowerIsOff() const {
    std::lock_guard lock(mutex_);
    return powerOff_;
}

// Each refusal reports EIO. A cut counts calls of every kind, and fires on the nth call overall.
// Failure faults count only calls of their own kind, so kFailSync at 2 is the second sync,
// whatever came between. Calls made with the power off are not counted.
bool FaultyHostFiles::Proceed(Kind kind, int& error) {
    error = EIO;
    if (powerOff_) {
        return false;
    }
    ++made_.calls;
    int ofKind = 0;
    switch (kind) {
        case Kind::kWrite:
            ofKind = ++made_.writes;
            break;
        case Kind::kSync:
            ofKind = ++made_.syncs;
            break;
        case Kind::kRename:
            ofKind = ++made_.renames;
            break;
        case Kind::kOther:
            break;
    }
    switch (fault_) {
        case Fault::kNone:
            return true;
        case Fault::kPowerCut:
            if (made_.calls == nth_) {
                powerOff_ = true;
                return false;
            }
            return true;
        case Fault::kFailWrite:
            return !(kind == Kind::kWrite && ofKind == nth_);
        case Fault::kFailSync:
            return !(kind == Kind::kSync && ofKind == nth_);
        case Fault::kFailRename:
            return !(kind == Kind::kRename && ofKind == nth_);
    }
    return true;
}

// A new folder starts with no durable names, and a new file with empty durable content. That is
// why a file never synced comes back empty.
FaultyHostFiles::Id FaultyHostFiles::Fresh(ino_t inode, bool folder) {
    const Id id = nextId_++;
    identity_[inode] = id;
    if (folder) {
        entries_[id] = {};
    } else {
        synced_[id] = {};
    }
    return id;
}

// A known inode keeps its Id, so a renamed file keeps its synced content under its new name.
FaultyHostFiles::Id FaultyHostFiles::IdOf(ino_t inode, bool folder) {
    const auto known = identity_.find(inode);
    return known != identity_.end() ? known->second : Fresh(inode, folder);
}

// Takes the names in `folder` now as its durable list.
void FaultyHostFiles::TakeDurable(const std::filesystem::path& folder, Id id) {
    // Only regular files and folders are recorded. Links and other entries do not come back after
    // a cut.
    std::map<std::string, Id> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        struct stat st;
        if (::lstat(entry.path().c_str(), &st) != 0 ||
            !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))) {
            continue;
        }
        names[entry.path().filename().string()] = IdOf(st.st_ino, S_ISDIR(st.st_mode));
    }
    entries_[id] = std::move(names);
}

void FaultyHostFiles::Lay(const std::filesystem::path& folder, Id id) const {
    // Children with a name list are laid as folders, and all others as files. Every child recorded
    // has a list or a content, because IdOf creates one through Fresh.
    for (const auto& [name, child] : entries_.at(id)) {
        const std::filesystem::path path = folder / name;
        if (entries_.count(child)) {
            std::filesystem::create_directory(path);
            Lay(path, child);
            continue;
        }
        const Content& content = synced_.at(child);
        std::ofstream(path, std::ios::binary)
            .write(content.bytes.data(), std::streamsize(content.bytes.size()));
        std::filesystem::permissions(path, std::filesystem::perms(content.mode & 07777));
    }
}

void FaultyHostFiles::RestorePower() {
    std::lock_guard lock(mutex_);
    // With no baseline yet (rootId_ 0), there is nothing to wipe.
    if (rootId_ != 0) {
        for (const auto& entry : std::filesystem::directory_iterator(root_)) {
            // A laid-back entry may carry a mode that blocks its removal, so owner rights are
            // added first.
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add);
            std::filesystem::remove_all(entry.path());
        }
        Lay(root_, rootId_);
    }
    // What lies there now is durable: every file with its content, every
    // folder with its names.
    identity_.clear();
    synced_.clear();
    entries_.clear();
    struct stat st;
    if (::stat(root_.c_str(), &st) != 0) {
        throw std::runtime_error("no folder " + root_.string());
    }
    rootId_ = Fresh(st.st_ino, true);
    TakeDurable(root_, rootId_);
    // Every folder's names and every regular file's content and mode, at all levels, become
    // durable.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
        if (::lstat(entry.path().c_str(), &st) != 0) {
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            TakeDurable(entry.path(), IdOf(st.st_ino, true));
        } else if (S_ISREG(st.st_mode)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            synced_[IdOf(st.st_ino, false)] = {bytes.str(), st.st_mode & 07777};
        }
    }
    // Any armed fault and all counts are cleared along with the power cut.
    fault_ = Fault::kNone;
    powerOff_ = false;
    made_ = {};
}

int FaultyHostFiles::Open(const std::filesystem::path& path, int flags, mode_t mode, int& fd) {
    std::lock_guard lock(mutex_);
    int error = 0;
    if (!Proceed(Kind::kOther, error)) {
        return error;
    }
    struct stat st;
    // Whether the file existed is checked before the real open, so only a file this call creates
    // gets a fresh Id with empty durable content.
    const bool existed = ::lstat(path.c_str(), &st) == 0;
    error = SystemFiles().Open(path, flags, mode, fd);
    if (error == 0 && !existed && ::fstat(fd, &st) == 0) {
        Fresh(st.st_ino, false);
    }
    return error;
}

int FaultyHostFiles::Write(int fd, std::span<const char> bytes) {
    std::lock_guard lock(mutex_);
    int error = 0;
    return Proceed(Kind::kWrite, error) ? SystemFiles().Write(fd, bytes) : error;
}

int FaultyHostFiles::Sync(int fd) {
    std::lock_guard lock(mutex_);
    int error = 0;
    if (!Proceed(Kind::kSync, error)) {
        return error;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        return errno;
    }
    // Records the file's whole current content and mode as durable.
    synced_[IdOf(st.st_ino, false)] = {ReadAll(fd), st.st_mode & 07777};
    return 0;
}

int FaultyHostFiles::Close(int fd) {
    // A descriptor goes even with the power off; closing writes nothing.
    return SystemFiles().Close(fd);
}

int FaultyHostFiles::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::lock_guard lock(mutex_);
    int error = 0;
    // Rename changes only the live tree. The new name becomes durable at the folder's next
    // SyncFolder.
    return Proceed(Kind::kRename, error) ? SystemFiles().Rename(from, to) : error;
}

int FaultyHostFiles::Remove(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    int error = 0;
    return Proceed(Kind::kOther, error) ? SystemFiles().Remove(file) : error;
}

int FaultyHostFiles::MakeFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(mutex_);
    int error = 0;
    if (!Proceed(Kind::kOther, error)) {
        return error;
    }
    error = SystemFiles().MakeFolder(folder);
    struct stat st;
    if (error == 0 && ::lstat(folder.c_str(), &st) == 0) {
        // The new folder's name becomes durable only when its parent is synced.
        Fresh(st.st_ino, true);
    }
    return error;
}

int FaultyHostFiles::RemoveFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(mutex_);
    int error = 0;
    return Proceed(Kind::kOther, error) ? SystemFiles().RemoveFolder(folder) : error;
}

int FaultyHostFiles::SyncFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(mutex_);
    int error = 0;
    if (!Proceed(Kind::kSync, error)) {
        return error;
    }
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0) {
        return errno;
    }
    // Replaces the folder's whole durable name list with its current names. A child not seen
    // before gets a fresh Id, so a file that was never synced comes back empty.
    TakeDurable(folder, IdOf(st.st_ino, true));
    return 0;
}

}  // namespace device
