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

// Where a copy is built before it takes the place of its target's contents:
// inside the target, since a confined device may write in the folders it
// was given but not beside them.
constexpr const char* kPartial = ".partial";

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

Status Failed(const std::string& what, const std::error_code& error) {
    return Status::Failure(what + ": " + error.message());
}

// Copies the tree `from` into the new folder `to`, every file flushed.
Status CopyTree(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (!fs::create_directory(to, error) || error) {
        return Failed("cannot make " + to.string(), error);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        if (entry.path().filename() == kPartial) {
            continue;  // a copy that was cut short, not part of the tree
        }
        const fs::path target = to / entry.path().filename();
        const fs::file_status status = entry.symlink_status(error);
        if (fs::is_directory(status)) {
            if (Status copied = CopyTree(entry.path(), target); !copied.ok()) {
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

// Puts every entry of `fresh` in place of the entry of that name in
// `target`, each in one exchange, then drops what `target` held that
// `fresh` does not (and `fresh`, which then holds the old entries).
Status Install(const fs::path& fresh, const fs::path& target) {
    std::error_code error;
    std::vector<fs::path> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(fresh, error)) {
        names.push_back(entry.path().filename());
    }
    if (error) {
        return Failed("cannot read " + fresh.string(), error);
    }
    for (const fs::path& name : names) {
        const fs::path place = target / name;
        const fs::path made = fresh / name;
        if (fs::exists(fs::symlink_status(place, error))) {
            if (::renameat2(AT_FDCWD, made.c_str(), AT_FDCWD, place.c_str(), RENAME_EXCHANGE) !=
                0) {
                return Failed("cannot put " + place.string() + " in place",
                              std::error_code(errno, std::generic_category()));
            }
        } else {
            fs::rename(made, place, error);
            if (error) {
                return Failed("cannot put " + place.string() + " in place", error);
            }
        }
    }
    std::vector<fs::path> stale;
    for (const fs::directory_entry& entry : fs::directory_iterator(target, error)) {
        const fs::path name = entry.path().filename();
        if (name != kPartial && std::find(names.begin(), names.end(), name) == names.end()) {
            stale.push_back(entry.path());
        }
    }
    for (const fs::path& path : stale) {
        fs::remove_all(path, error);
    }
    fs::remove_all(fresh, error);
    static_cast<void>(device::SystemFiles().SyncFolder(target));
    return Status::Ok();
}

// A whole copy of `from` made inside `to`, then put in place of what `to`
// holds. Each entry (the store, the registry, the password) is exchanged in
// one step, so none is ever seen half-copied.
Status CopyInPlaceOf(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(from, error))) {
        return Status::Failure(from.string() + " is not a folder");
    }
    const fs::path target = Trimmed(to);
    // A copy inside what it copies would never end.
    const fs::path source = fs::weakly_canonical(from, error);
    const fs::path destination = fs::weakly_canonical(target, error);
    const auto [end, rest] =
        std::mismatch(source.begin(), source.end(), destination.begin(), destination.end());
    if (end == source.end()) {
        return Status::Failure(target.string() + " lies inside " + from.string());
    }
    fs::create_directories(target, error);
    if (error) {
        return Failed("cannot make " + target.string(), error);
    }
    const fs::path partial = target / kPartial;
    fs::remove_all(partial, error);  // left by a copy that was cut short
    if (Status copied = CopyTree(from, partial); !copied.ok()) {
        fs::remove_all(partial, error);
        return copied;
    }
    if (Status installed = Install(partial, target); !installed.ok()) {
        fs::remove_all(partial, error);
        return installed;
    }
    return Status::Ok();
}

}  // namespace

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
    return CopyInPlaceOf(state, snapshot);
}

Status RestoreSnapshot(const fs::path& snapshot, const fs::path& state) {
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(snapshot / "store", error))) {
        return Status::Failure(snapshot.string() + " is not a snapshot of a device (no store)");
    }
    return CopyInPlaceOf(snapshot, state);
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
