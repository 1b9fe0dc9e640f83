#include "host_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "base/host_files.h"
#include "host_file.h"

namespace pocketpc {

namespace fs = std::filesystem;

namespace {

// A state folder's files are small; a snapshot refuses anything bigger than
// the largest file a device holds.
constexpr size_t kLargestFile = 256 * 1024 * 1024;

// The names a switch of a state folder's whole contents passes through,
// inside the folder itself (a confined device may write in its state folder
// but not beside it). Device entries never start with a dot.
//   .partial   a copy being made; swept at start
//   .restore   a whole copy, the old entries still in place: the commit point
//   .incoming  the old entries moved to .old, the new ones moving in
//   .old       what the folder held before
constexpr const char* kPartial = ".partial";
constexpr const char* kRestore = ".restore";
constexpr const char* kIncoming = ".incoming";
constexpr const char* kOld = ".old";

bool Reserved(const fs::path& name) {
    return name == kPartial || name == kRestore || name == kIncoming || name == kOld;
}

// `path` without a trailing separator, so that "dev/" gets "dev.snapshots".
fs::path Trimmed(const fs::path& path) {
    fs::path trimmed = path.lexically_normal();
    if (!trimmed.has_filename() && trimmed.has_parent_path()) {
        trimmed = trimmed.parent_path();
    }
    return trimmed;
}

fs::path Beside(const fs::path& state, std::string_view suffix) {
    fs::path beside = Trimmed(state);
    beside += std::string(suffix);
    return beside;
}

// Where a whole-folder copy of `target` is made before it takes its place:
// beside it, hidden. A snapshot's name never starts with a dot.
fs::path PartialBeside(const fs::path& target) {
    const fs::path trimmed = Trimmed(target);
    return trimmed.parent_path() / ("." + trimmed.filename().string() + ".partial");
}

Status Failed(const std::string& what, const std::error_code& error) {
    return Status::Failure(what + ": " + error.message());
}

Status FailedErrno(const std::string& what) {
    return Failed(what, std::error_code(errno, std::generic_category()));
}

void SyncParent(const fs::path& path) {
    const fs::path parent = Trimmed(path).parent_path();
    static_cast<void>(device::SystemFiles().SyncFolder(parent.empty() ? fs::path(".") : parent));
}

// Copies the tree `from` into the new folder `to`, every file flushed. At
// the top, the names of a switch under way are no part of the tree.
Status CopyTree(const fs::path& from, const fs::path& to, bool top = true) {
    std::error_code error;
    if (!fs::create_directory(to, error) || error) {
        return Failed("cannot make " + to.string(), error);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        if (top && Reserved(entry.path().filename())) {
            continue;
        }
        const fs::path target = to / entry.path().filename();
        const fs::file_status status = entry.symlink_status(error);
        if (fs::is_directory(status)) {
            if (Status copied = CopyTree(entry.path(), target, false); !copied.ok()) {
                return copied;
            }
        } else if (fs::is_regular_file(status)) {
            const HostFileText file = ReadHostFile(entry.path(), kLargestFile);
            if (!file.text) {
                return Status::Failure("cannot read " + entry.path().string() + ": " + file.error);
            }
            if (Status written = WriteHostFile(target, *file.text); !written.ok()) {
                return written;
            }
        } else {
            return Status::Failure(entry.path().string() + " is neither a file nor a folder");
        }
    }
    if (error) {
        return Failed("cannot read " + from.string(), error);
    }
    static_cast<void>(device::SystemFiles().SyncFolder(to));
    return Status::Ok();
}

// Moves every entry of `from` that is not a switch's own into `to`.
Status MoveEntries(const fs::path& from, const fs::path& to) {
    std::error_code error;
    std::vector<fs::path> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        if (!Reserved(entry.path().filename())) {
            names.push_back(entry.path().filename());
        }
    }
    if (error) {
        return Failed("cannot read " + from.string(), error);
    }
    for (const fs::path& name : names) {
        fs::remove_all(to / name, error);
        fs::rename(from / name, to / name, error);
        if (error) {
            return Failed("cannot move " + (from / name).string(), error);
        }
    }
    return Status::Ok();
}

// Carries a switch of `folder`'s contents to its end, from wherever it was
// cut off: before the commit (a .partial) nothing changed and the copy goes;
// after it (a .restore or .incoming) the new entries take the place of the
// old ones. Every step is a rename, so doing one twice does no harm.
Status FinishSwitch(const fs::path& folder) {
    std::error_code error;
    const fs::path restore = folder / kRestore;
    const fs::path incoming = folder / kIncoming;
    const fs::path old = folder / kOld;
    if (fs::is_directory(fs::symlink_status(restore, error))) {
        fs::create_directory(old, error);
        if (Status moved = MoveEntries(folder, old); !moved.ok()) {
            return moved;
        }
        fs::rename(restore, incoming, error);
        if (error) {
            return Failed("cannot switch " + folder.string(), error);
        }
        static_cast<void>(device::SystemFiles().SyncFolder(folder));
    }
    if (fs::is_directory(fs::symlink_status(incoming, error))) {
        if (Status moved = MoveEntries(incoming, folder); !moved.ok()) {
            return moved;
        }
        fs::remove(incoming, error);
        static_cast<void>(device::SystemFiles().SyncFolder(folder));
    }
    fs::remove_all(old, error);
    fs::remove_all(folder / kPartial, error);
    return Status::Ok();
}

// Whether `a` lies in `b` (or is it), links and dots followed.
bool LiesIn(const fs::path& a, const fs::path& b) {
    std::error_code error;
    const fs::path inner = Trimmed(fs::weakly_canonical(fs::absolute(a, error), error));
    const fs::path outer = Trimmed(fs::weakly_canonical(fs::absolute(b, error), error));
    const auto [end, rest] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return end == outer.end();
}

// Whether `folder` holds nothing but a switch's leftovers.
bool HoldsOnlyLeftovers(const fs::path& folder) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (!Reserved(entry.path().filename())) {
            return false;
        }
    }
    return !error;
}

uint64_t BytesUnder(const fs::path& folder) {
    uint64_t bytes = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        struct stat st;
        if (::lstat(entry->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            bytes += static_cast<uint64_t>(st.st_size);
        }
    }
    return bytes;
}

std::string Megabytes(uint64_t bytes) {
    return std::to_string((bytes + 512 * 1024) / (1024 * 1024)) + " MB";
}

}  // namespace

Status CheckSnapshotTarget(const fs::path& state, const fs::path& snapshot) {
    if (LiesIn(state, snapshot)) {
        return Status::Failure(snapshot.string() +
                               " is the state folder or holds it; a snapshot "
                               "goes to a folder of its own");
    }
    if (LiesIn(snapshot, state)) {
        return Status::Failure(snapshot.string() + " lies inside the state folder " +
                               state.string());
    }
    std::error_code error;
    const fs::file_status status = fs::symlink_status(snapshot, error);
    if (!fs::exists(status)) {
        return Status::Ok();
    }
    if (!fs::is_directory(status)) {
        return Status::Failure(snapshot.string() + " is not a folder");
    }
    if (IsSnapshot(snapshot) || HoldsOnlyLeftovers(snapshot)) {
        return Status::Ok();
    }
    return Status::Failure(snapshot.string() +
                           " holds files and is not a snapshot; a snapshot goes to a new or "
                           "empty folder, or replaces a snapshot");
}

bool IsSnapshot(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(fs::symlink_status(folder / "store", error));
}

Status SweepLeftovers(const fs::path& state) {
    // A state folder cut off in a restore, or an old copy made inside it.
    if (Status finished = FinishSwitch(Trimmed(state)); !finished.ok()) {
        return finished;
    }
    // Named snapshots cut off while they were written, and copies left
    // inside them by an earlier way of saving.
    std::error_code error;
    const fs::path snapshots = Beside(state, ".snapshots");
    std::vector<fs::path> stale;
    for (const fs::directory_entry& entry : fs::directory_iterator(snapshots, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with('.') && name.ends_with(".partial")) {
            stale.push_back(entry.path());
        } else {
            stale.push_back(entry.path() / kPartial);
        }
    }
    for (const fs::path& path : stale) {
        fs::remove_all(path, error);
    }
    return Status::Ok();
}

fs::path NamedSnapshot(const fs::path& state, std::string_view name) {
    return Beside(state, ".snapshots") / std::string(name);
}

fs::path ScreenshotFolder(const fs::path& state) {
    return Beside(state, ".screenshots");
}

bool IsSnapshotName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') {
        return false;
    }
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!plain) {
            return false;
        }
    }
    return true;
}

Status SaveSnapshot(const fs::path& state, const fs::path& snapshot) {
    if (Status target = CheckSnapshotTarget(state, snapshot); !target.ok()) {
        return target;
    }
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(state, error))) {
        return Status::Failure(state.string() + " is not a folder");
    }
    const fs::path target = Trimmed(snapshot);
    if (!target.parent_path().empty()) {
        fs::create_directories(target.parent_path(), error);
    }
    const fs::path partial = PartialBeside(target);
    fs::remove_all(partial, error);  // left by a save that was cut short
    if (Status copied = CopyTree(state, partial); !copied.ok()) {
        fs::remove_all(partial, error);
        return copied;
    }
    // The whole copy takes the folder's place in one rename; an older
    // snapshot there is exchanged for it and then removed.
    const bool replacing = fs::exists(fs::symlink_status(target, error));
    if (replacing
            ? ::renameat2(AT_FDCWD, partial.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0
            : ::rename(partial.c_str(), target.c_str()) != 0) {
        const Status failed = FailedErrno("cannot put " + target.string() + " in place");
        fs::remove_all(partial, error);
        return failed;
    }
    SyncParent(target);
    fs::remove_all(partial, error);
    return Status::Ok();
}

Status CheckSnapshotSource(const fs::path& snapshot, const fs::path& state,
                           uint64_t storeCapacity) {
    if (!IsSnapshot(snapshot)) {
        return Status::Failure(snapshot.string() + " is not a snapshot of a device (no store)");
    }
    if (LiesIn(snapshot, state) || LiesIn(state, snapshot)) {
        return Status::Failure(snapshot.string() + " and the state folder " + state.string() +
                               " overlap");
    }
    if (const uint64_t bytes = BytesUnder(snapshot / "store"); bytes > storeCapacity) {
        return Status::Failure(snapshot.string() + " holds " + Megabytes(bytes) +
                               " of files, more than the device's store takes (" +
                               Megabytes(storeCapacity) + "); nothing was restored");
    }
    return Status::Ok();
}

Status RestoreSnapshot(const fs::path& snapshot, const fs::path& state, uint64_t storeCapacity) {
    if (Status source = CheckSnapshotSource(snapshot, state, storeCapacity); !source.ok()) {
        return source;
    }
    const fs::path folder = Trimmed(state);
    if (Status swept = FinishSwitch(folder); !swept.ok()) {
        return swept;
    }
    std::error_code error;
    const fs::path partial = folder / kPartial;
    if (Status copied = CopyTree(snapshot, partial); !copied.ok()) {
        fs::remove_all(partial, error);
        return copied;
    }
    // The commit: from here on the snapshot is what the folder holds, even
    // if the process ends before the switch does (SweepLeftovers ends it).
    fs::rename(partial, folder / kRestore, error);
    if (error) {
        fs::remove_all(partial, error);
        return Failed("cannot restore into " + folder.string(), error);
    }
    static_cast<void>(device::SystemFiles().SyncFolder(folder));
    return FinishSwitch(folder);
}

Status SaveScreenshot(const fs::path& state, std::string_view stem, std::string_view png,
                      fs::path& written) {
    const fs::path folder = ScreenshotFolder(state);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return Failed("cannot make " + folder.string(), error);
    }
    for (int n = 1; n < 100000; ++n) {
        const fs::path candidate = folder / (std::string(stem) + "-" + std::to_string(n) + ".png");
        if (!fs::exists(fs::symlink_status(candidate, error))) {
            written = candidate;
            return WriteHostFile(candidate, png);
        }
    }
    return Status::Failure("no free screenshot name in " + folder.string());
}

}  // namespace pocketpc
