#include "host_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "host_file.h"

namespace pocketpc {

namespace fs = std::filesystem;

namespace {

// A state folder's files are small; a snapshot refuses anything bigger than
// the largest file a device holds.
constexpr size_t kLargestFile = 256 * 1024 * 1024;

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

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Copies the tree `from` into the new folder `to`, every file flushed.
Status CopyTree(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (!fs::create_directory(to, error) || error) {
        return Failed("cannot make " + to.string(), error);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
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
    SyncFolder(to);
    return Status::Ok();
}

// Puts the whole folder `fresh` where `target` is: both swapped in one
// step when `target` exists (the old tree then goes), renamed otherwise.
Status Install(const fs::path& fresh, const fs::path& target) {
    std::error_code error;
    const bool exists = fs::exists(fs::symlink_status(target, error));
    if (!exists) {
        fs::rename(fresh, target, error);
        if (error) {
            return Failed("cannot put " + target.string() + " in place", error);
        }
    } else {
        if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) {
            return Failed("cannot put " + target.string() + " in place",
                          std::error_code(errno, std::generic_category()));
        }
        fs::remove_all(fresh, error);  // now the old tree
    }
    SyncFolder(target.has_parent_path() ? target.parent_path() : fs::path("."));
    return Status::Ok();
}

// A copy of `from` made beside `to` and put in its place.
Status CopyInPlaceOf(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(from, error))) {
        return Status::Failure(from.string() + " is not a folder");
    }
    const fs::path target = Trimmed(to);
    // A copy inside what it copies would never end.
    const fs::path source = fs::weakly_canonical(from, error);
    const fs::path destination = fs::weakly_canonical(target, error);
    const auto [end, rest] = std::mismatch(source.begin(), source.end(), destination.begin(),
                                           destination.end());
    if (end == source.end()) {
        return Status::Failure(target.string() + " lies inside " + from.string());
    }
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), error);
    }
    fs::path partial = target;
    partial += ".partial";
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
