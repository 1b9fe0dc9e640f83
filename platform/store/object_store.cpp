/*
 * Carries out the device's file calls on a host folder tree under root_. Each call first runs
 * Resolve, which walks the device path name by name without regard to case, refuses symbolic links
 * and reports whether the last name exists. The call then checks the entry's kind and read-only
 * state with stat and acts. Name changes go through HostFiles and are made durable by syncing the
 * folders they touch. Copies are built in memory within the room StoreSpace allows and then
 * written through the durable writer. FindFirst takes and sorts a snapshot of a folder, and
 * FindNext and FindClose reach it in searches_ under mutex_ by an integer handle.
 */
#include "store/object_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/durable_file.h"
#include "base/letter_case.h"
#include "base/utf.h"
#include "store/device_path.h"
#include "store/file_stream.h"
#include "store/host_errors.h"
#include "store/store_space.h"
#include "wcrt.h"

namespace device {

namespace {

// The first search handle has this value, and each later one is 4 higher. FindNext and FindClose
// look handles up by the same integer.
constexpr uintptr_t kFirstSearch = 0x40000000;
// Read-only state is kept only in the owner write bit, so these are the only two modes the store
// sets on files.
constexpr mode_t kWritableFile = 0644;
constexpr mode_t kReadOnlyFile = 0444;

// A host entry counts as a device name only if splitting it as a device path gives exactly one
// name, spelled just as it is. Entries that fail are left out of searches.
bool ValidDeviceName(const std::u16string& name) {
    std::vector<std::u16string> names;
    return SplitDevicePath(name, false, names) == ERROR_SUCCESS && names.size() == 1 &&
           names[0] == name;
}

// The device's read-only attribute is the missing owner write bit; SetAttributes sets or clears it
// with chmod.
bool ReadOnly(const struct stat& st) {
    return (st.st_mode & S_IWUSR) == 0;
}

// The entry of `folder` named `name` without regard to case; its host path.
bool FindEntry(const std::filesystem::path& folder, const std::u16string& name,
               std::filesystem::path& entry) {
    // The name as spelled is tried first with lstat, which does not follow links, so a link or
    // dangling link there is found as itself. The folder is scanned only on a miss. If the folder
    // cannot be listed, the loop is empty and the result is false.
    struct stat st;
    entry = folder / ToUtf8(name);
    if (::lstat(entry.c_str(), &st) == 0) {
        return true;
    }
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        // The first case-insensitive match wins. If two host entries differ only in case, the
        // iterator's order decides which one is used.
        if (SameName(FromUtf8(item.path().filename().native()), name)) {
            entry = item.path();
            return true;
        }
    }
    return false;
}

FILETIME ToFileTime(const struct timespec& time) {
    // FILETIME counts 100 ns ticks from 1601. For example, a time of 0 s and 0 ns gives
    // 116444736000000000 ticks, which are then split into low and high 32-bit halves.
    constexpr uint64_t kSecondsFrom1601To1970 = 11644473600ull;
    const uint64_t ticks =
        (static_cast<uint64_t>(time.tv_sec) + kSecondsFrom1601To1970) * 10000000ull +
        static_cast<uint64_t>(time.tv_nsec) / 100;
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// Folders carry only the directory flag, so they never report read-only; files always carry
// archive.
DWORD AttributesOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) {
        return FILE_ATTRIBUTE_DIRECTORY;
    }
    return FILE_ATTRIBUTE_ARCHIVE | (ReadOnly(st) ? FILE_ATTRIBUTE_READONLY : 0);
}

// Copies `from` over `to` by the durable writer: the new file appears whole
// or not at all, with its permission set on the descriptor. At most `room`
// bytes are read: a source with more (a huge file, an endless device) fails
// the copy with ENOSPC once the room is used up, and nothing is written.
DWORD CopyAtomically(HostFiles& files, const std::filesystem::path& from,
                     const std::filesystem::path& to, mode_t mode, uint64_t room) {
    const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) {
        return ErrorFromErrno(errno);
    }
    std::string content;
    char buffer[65536];
    // The whole source is read into memory before anything is written, so a read error leaves the
    // target untouched.
    for (;;) {
        const ssize_t n = ::read(source, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(source);
            return ErrorFromErrno(error);
        }
        if (n == 0) {
            break;
        }
        // The check comes before the append, so content.size() never exceeds room and the
        // subtraction cannot wrap. With room 100 and 90 bytes held, a read of 20 fails the copy.
        if (static_cast<uint64_t>(n) > room - content.size()) {
            ::close(source);
            return ErrorFromErrno(ENOSPC);
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(source);
    const int error = ReplaceFile(files, to, content, mode);
    return error == 0 ? ERROR_SUCCESS : ErrorFromErrno(error);
}

// Makes a change to the names of `path`'s folder durable; `result` is the
// change's own.
DWORD Durably(HostFiles& files, const std::filesystem::path& path, int result) {
    // The folder is synced only after the change itself succeeded; a failed change reports its own
    // errno.
    if (result == 0) {
        result = SyncFolderOf(files, path);
    }
    return result == 0 ? ERROR_SUCCESS : ErrorFromErrno(result);
}

// The store's own folder must be a real one: a link there would carry every
// write and the clean boot's wipe to wherever it points.
bool IsRealFolder(const std::filesystem::path& folder) {
    // lstat does not follow links, so a link to a folder fails this check.
    struct stat st;
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// flags goes to open and hostMode to the host stream. text stays true unless the mode says "b",
// and writes marks every mode that can change the file.
struct OpenMode {
    int flags = 0;
    const char* hostMode = nullptr;
    bool text = true;
    bool writes = false;
};

// The mode starts with r, w or a, followed by at most one "+" and at most one "t" or "b", in
// either order. For example, "rb+" gives O_RDWR, host mode "r+", binary and writes; "wbb" and an
// empty mode fail.
bool ParseMode(std::u16string_view mode, OpenMode& parsed) {
    if (mode.empty()) {
        return false;
    }
    const bool update = mode.find(u'+') != std::u16string_view::npos;
    switch (mode[0]) {
        case u'r':
            parsed.flags = update ? O_RDWR : O_RDONLY;
            parsed.hostMode = update ? "r+" : "r";
            break;
        case u'w':
            parsed.flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
            parsed.hostMode = update ? "w+" : "w";
            break;
        case u'a':
            parsed.flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
            parsed.hostMode = update ? "a+" : "a";
            break;
        default:
            return false;
    }
    // Only "r" without "+" opens without writing.
    parsed.writes = update || mode[0] != u'r';
    bool seenPlus = false;
    bool seenKind = false;
    for (const char16_t c : mode.substr(1)) {
        if (c == u'+' && !seenPlus) {
            seenPlus = true;
        } else if ((c == u't' || c == u'b') && !seenKind) {
            seenKind = true;
            parsed.text = c == u't';
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

// A missing root is created with its errors ignored, because Resolve refuses any root that is not
// a real folder. Capacity stays at the largest value until SetCapacity sets one.
ObjectStore::ObjectStore(std::filesystem::path root, HostFiles& files)
    : root_(std::move(root)),
      files_(files),
      space_(std::make_shared<StoreSpace>(root_, UINT64_MAX)),
      nextSearch_(kFirstSearch) {
    struct stat st;
    if (::lstat(root_.c_str(), &st) != 0) {
        std::error_code ignored;
        std::filesystem::create_directories(root_, ignored);
    }
    LayFactoryImage();
}

ObjectStore::~ObjectStore() = default;

void ObjectStore::SetCapacity(uint64_t bytes) {
    space_->SetCapacity(bytes);
}

uint64_t ObjectStore::Capacity() const {
    return space_->Capacity();
}

uint64_t ObjectStore::Room() const {
    return space_->Room();
}

// Replacing a regular file frees its bytes, so they count as room. With Room 10 and an existing
// 40-byte file, the copy may write 50 bytes; folders and missing targets add 0.
uint64_t ObjectStore::RoomReplacing(const Resolved& target) const {
    struct stat st;
    const uint64_t replaced =
        target.exists && ::stat(target.host.c_str(), &st) == 0 && S_ISREG(st.st_mode)
            ? static_cast<uint64_t>(st.st_size)
            : 0;
    return space_->Room() + replaced;
}

// Makes the four top folders and an empty read-only coredll.dll only where they are missing, so
// repeated calls keep any existing content. It stops at the first failure. O_EXCL and O_NOFOLLOW
// keep it from opening an existing entry or a link.
DWORD ObjectStore::LayFactoryImage() const {
    for (const char16_t* folder :
         {u"\\Windows", u"\\Program Files", u"\\My Documents", u"\\Temp"}) {
        Resolved resolved;
        if (const DWORD error = Resolve(folder, resolved); error != ERROR_SUCCESS) {
            return error;
        }
        if (!resolved.exists && ::mkdir(resolved.host.c_str(), 0755) != 0) {
            return ErrorFromErrno(errno);
        }
    }
    Resolved core;
    if (const DWORD error = Resolve(u"\\Windows\\coredll.dll", core); error != ERROR_SUCCESS) {
        return error;
    }
    if (!core.exists) {
        const int fd = ::open(core.host.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kReadOnlyFile);
        if (fd < 0) {
            return ErrorFromErrno(errno);
        }
        ::close(fd);
    }
    return ERROR_SUCCESS;
}

// A missing name partway along gives ERROR_PATH_NOT_FOUND, and so does a non-folder there. A
// missing last name succeeds with exists false. A link anywhere on the path is refused. An empty
// path resolves to root_ with an empty name, which callers use to refuse acting on the root
// itself.
DWORD ObjectStore::Resolve(std::u16string_view devicePath, Resolved& resolved) const {
    std::vector<std::u16string> names;
    if (const DWORD error = SplitDevicePath(devicePath, false, names); error != ERROR_SUCCESS) {
        return error;
    }
    if (!IsRealFolder(root_)) {
        return ERROR_ACCESS_DENIED;
    }
    resolved = Resolved{root_, true, {}};
    for (size_t i = 0; i < names.size(); ++i) {
        const bool last = i + 1 == names.size();
        std::filesystem::path entry;
        if (!FindEntry(resolved.host, names[i], entry)) {
            if (!last) {
                return ERROR_PATH_NOT_FOUND;
            }
            // A missing last name keeps the device's spelling, so a file made through it takes
            // that case on the host.
            resolved.host /= ToUtf8(names[i]);
            resolved.exists = false;
            resolved.name = names[i];
            return ERROR_SUCCESS;
        }
        struct stat st;
        if (::lstat(entry.c_str(), &st) != 0) {
            return ErrorFromErrno(errno);
        }
        if (S_ISLNK(st.st_mode)) {
            return ERROR_ACCESS_DENIED;
        }
        if (!last && !S_ISDIR(st.st_mode)) {
            return ERROR_PATH_NOT_FOUND;
        }
        // host follows the on-disk spelling and name the caller's. "\\windows\\ISEAL.DAT" reaches
        // the host file iseal.dat under Windows, with name "ISEAL.DAT".
        resolved.host = entry;
        resolved.name = names[i];
    }
    return ERROR_SUCCESS;
}

DWORD ObjectStore::HostPath(std::u16string_view devicePath, std::filesystem::path& host,
                            bool* exists) const {
    Resolved resolved;
    if (const DWORD error = Resolve(devicePath, resolved); error != ERROR_SUCCESS) {
        return error;
    }
    host = resolved.host;
    if (exists != nullptr) {
        *exists = resolved.exists;
    }
    return ERROR_SUCCESS;
}

// Creates each parent folder first, accepting ones that already exist. The empty path, meaning the
// root, is refused. The copy respects the store's room.
DWORD ObjectStore::Put(const std::filesystem::path& hostFile, std::u16string_view devicePath) {
    std::vector<std::u16string> names;
    if (const DWORD error = SplitDevicePath(devicePath, false, names); error != ERROR_SUCCESS) {
        return error;
    }
    if (names.empty()) {
        return ERROR_ACCESS_DENIED;
    }
    std::u16string folder;
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        folder += u'\\';
        folder += names[i];
        const DWORD error = CreateFolder(folder);
        if (error != ERROR_SUCCESS && error != ERROR_ALREADY_EXISTS) {
            return error;
        }
    }
    Resolved target;
    if (const DWORD error = Resolve(devicePath, target); error != ERROR_SUCCESS) {
        return error;
    }
    struct stat st;
    // An existing folder cannot be overwritten; an existing file is replaced whole, and its size
    // counts toward the room.
    if (target.exists && ::stat(target.host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return ERROR_ACCESS_DENIED;
    }
    return CopyAtomically(files_, hostFile, target.host, kWritableFile, RoomReplacing(target));
}

// The mode is checked before the path, so a bad mode gives EINVAL whatever the path. Resolve's
// code is turned into errno. Opening a folder, or writing a read-only file, gives EACCES, which is
// the test's "r+" case. Reading opens the descriptor directly, with no HostFiles and no room
// limit.
FILE* ObjectStore::Open(std::u16string_view devicePath, std::u16string_view mode) const {
    OpenMode parsed;
    if (!ParseMode(mode, parsed)) {
        errno = EINVAL;
        return nullptr;
    }
    Resolved resolved;
    if (const DWORD error = Resolve(devicePath, resolved); error != ERROR_SUCCESS) {
        errno = ErrnoFromError(error);
        return nullptr;
    }
    if (resolved.exists) {
        struct stat st;
        if (::stat(resolved.host.c_str(), &st) != 0) {
            return nullptr;
        }
        if (S_ISDIR(st.st_mode) || (parsed.writes && ReadOnly(st))) {
            errno = EACCES;
            return nullptr;
        }
    }
    if (!parsed.writes) {
        const int fd =
            ::open(resolved.host.c_str(), parsed.flags | O_CLOEXEC | O_NOFOLLOW, kWritableFile);
        return fd < 0 ? nullptr : OpenFileStream(fd, parsed.hostMode, parsed.text);
    }
    int fd = -1;
    if (const int error = files_.Open(resolved.host, parsed.flags, kWritableFile, fd); error != 0) {
        errno = error;
        return nullptr;
    }
    // A stream that created or truncated the file counts as changed, so its close syncs even when
    // nothing was written.
    const bool changed = !resolved.exists || (parsed.flags & O_TRUNC) != 0;
    return OpenWritingStream(fd, parsed.hostMode, parsed.text, files_, resolved.host.parent_path(),
                             changed, space_);
}

// Only an existing non-folder that is not read-only can be deleted. The removal is then made
// durable by syncing its folder.
DWORD ObjectStore::Delete(std::u16string_view path) {
    Resolved resolved;
    if (const DWORD error = Resolve(path, resolved); error != ERROR_SUCCESS) {
        return error;
    }
    struct stat st;
    if (!resolved.exists || ::stat(resolved.host.c_str(), &st) != 0) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (S_ISDIR(st.st_mode) || ReadOnly(st)) {
        return ERROR_ACCESS_DENIED;
    }
    return Durably(files_, resolved.host, files_.Remove(resolved.host));
}

// The target must not exist unless it resolves to the source's own host entry, which is a rename
// that changes only case. Renaming "a.txt" to "A.TXT" resolves both to one entry, and the new
// spelling comes from target.name. The root is refused on either side.
DWORD ObjectStore::Move(std::u16string_view from, std::u16string_view to) {
    Resolved source;
    Resolved target;
    if (const DWORD error = Resolve(from, source); error != ERROR_SUCCESS) {
        return error;
    }
    if (const DWORD error = Resolve(to, target); error != ERROR_SUCCESS) {
        return error;
    }
    if (!source.exists) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (source.name.empty() || target.name.empty()) {
        return ERROR_ACCESS_DENIED;
    }
    if (target.exists && target.host != source.host) {
        return ERROR_ALREADY_EXISTS;
    }
    const std::filesystem::path destination = target.host.parent_path() / ToUtf8(target.name);
    // The destination's folder is synced after the rename. If the source lay in another folder,
    // that folder lost a name and is synced as well.
    if (const DWORD error = Durably(files_, destination, files_.Rename(source.host, destination));
        error != ERROR_SUCCESS || source.host.parent_path() == destination.parent_path()) {
        return error;
    }
    return Durably(files_, source.host, 0);
}

// Both entries must exist. The target must be a writable non-folder, and the source must not be a
// folder. Paths that resolve to one entry are refused, whatever their case. The rename then puts
// the source in the target's place.
DWORD ObjectStore::Replace(std::u16string_view from, std::u16string_view onto) {
    Resolved source;
    Resolved target;
    if (const DWORD error = Resolve(from, source); error != ERROR_SUCCESS) {
        return error;
    }
    if (const DWORD error = Resolve(onto, target); error != ERROR_SUCCESS) {
        return error;
    }
    struct stat sourceStat;
    struct stat targetStat;
    if (!source.exists || !target.exists || ::stat(source.host.c_str(), &sourceStat) != 0 ||
        ::stat(target.host.c_str(), &targetStat) != 0) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (S_ISDIR(sourceStat.st_mode) || S_ISDIR(targetStat.st_mode) || ReadOnly(targetStat) ||
        source.host == target.host) {
        return ERROR_ACCESS_DENIED;
    }
    if (const DWORD error = Durably(files_, target.host, files_.Rename(source.host, target.host));
        error != ERROR_SUCCESS || source.host.parent_path() == target.host.parent_path()) {
        return error;
    }
    return Durably(files_, source.host, 0);
}

// With failIfExists, any existing target gives ERROR_FILE_EXISTS before its kind is looked at. The
// copy keeps the source's read-only state, and the room counts the file it replaces.
DWORD ObjectStore::Copy(std::u16string_view from, std::u16string_view to, bool failIfExists) {
    Resolved source;
    Resolved target;
    if (const DWORD error = Resolve(from, source); error != ERROR_SUCCESS) {
        return error;
    }
    if (const DWORD error = Resolve(to, target); error != ERROR_SUCCESS) {
        return error;
    }
    struct stat st;
    if (!source.exists || ::stat(source.host.c_str(), &st) != 0) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (S_ISDIR(st.st_mode)) {
        return ERROR_ACCESS_DENIED;
    }
    if (target.exists) {
        struct stat existing;
        if (failIfExists) {
            return ERROR_FILE_EXISTS;
        }
        if (::stat(target.host.c_str(), &existing) != 0 || S_ISDIR(existing.st_mode) ||
            ReadOnly(existing)) {
            return ERROR_ACCESS_DENIED;
        }
    }
    return CopyAtomically(files_, source.host, target.host,
                          ReadOnly(st) ? kReadOnlyFile : kWritableFile, RoomReplacing(target));
}

// Any existing entry gives ERROR_ALREADY_EXISTS, as the test's second CreateDirectoryW expects. A
// missing parent gives ERROR_PATH_NOT_FOUND from Resolve.
DWORD ObjectStore::CreateFolder(std::u16string_view path) {
    Resolved resolved;
    if (const DWORD error = Resolve(path, resolved); error != ERROR_SUCCESS) {
        return error;
    }
    if (resolved.exists) {
        return ERROR_ALREADY_EXISTS;
    }
    return Durably(files_, resolved.host, files_.MakeFolder(resolved.host));
}

// The root is refused, and a non-folder gives ERROR_DIRECTORY. A folder that still holds entries
// fails in HostFiles, and ENOTEMPTY maps to ERROR_DIR_NOT_EMPTY.
DWORD ObjectStore::RemoveFolder(std::u16string_view path) {
    Resolved resolved;
    if (const DWORD error = Resolve(path, resolved); error != ERROR_SUCCESS) {
        return error;
    }
    struct stat st;
    if (!resolved.exists || ::stat(resolved.host.c_str(), &st) != 0) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (resolved.name.empty()) {
        return ERROR_ACCESS_DENIED;
    }
    if (!S_ISDIR(st.st_mode)) {
        return ERROR_DIRECTORY;
    }
    return Durably(files_, resolved.host, files_.RemoveFolder(resolved.host));
}

// attributes is left unchanged on any failure.
DWORD ObjectStore::GetAttributes(std::u16string_view path, DWORD& attributes) const {
    Resolved resolved;
    if (const DWORD error = Resolve(path, resolved); error != ERROR_SUCCESS) {
        return error;
    }
    struct stat st;
    if (!resolved.exists || ::stat(resolved.host.c_str(), &st) != 0) {
        return ERROR_FILE_NOT_FOUND;
    }
    attributes = AttributesOf(st);
    return ERROR_SUCCESS;
}

// Hidden and system cannot be stored and are refused. Of the other bits only read-only is kept, so
// FILE_ATTRIBUTE_NORMAL gives 0644. A folder accepts the call and is left unchanged.
DWORD ObjectStore::SetAttributes(std::u16string_view path, DWORD attributes) {
    if ((attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0) {
        return ERROR_INVALID_PARAMETER;
    }
    Resolved resolved;
    if (const DWORD error = Resolve(path, resolved); error != ERROR_SUCCESS) {
        return error;
    }
    struct stat st;
    if (!resolved.exists || ::stat(resolved.host.c_str(), &st) != 0) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (S_ISDIR(st.st_mode)) {
        return ERROR_SUCCESS;
    }
    const mode_t mode = (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? kReadOnlyFile : kWritableFile;
    return ::chmod(resolved.host.c_str(), mode) == 0 ? ERROR_SUCCESS : ErrorFromErrno(errno);
}

// The last name is the wildcard and the names before it form the folder. "\\Program
// Files\\Inkseal\\skin\\*.bmp" searches that skin folder for "*.bmp". "\\*" leaves an empty folder
// path, which is the root. The listing is taken now, so later changes do not show in this search.
DWORD ObjectStore::FindFirst(std::u16string_view pattern, HANDLE& handle, WIN32_FIND_DATAW& data) {
    std::vector<std::u16string> names;
    if (const DWORD error = SplitDevicePath(pattern, true, names); error != ERROR_SUCCESS) {
        return error;
    }
    if (names.empty()) {
        return ERROR_FILE_NOT_FOUND;
    }
    std::u16string folder;
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        folder += u'\\';
        folder += names[i];
    }
    Resolved resolved;
    if (const DWORD error = Resolve(folder, resolved); error != ERROR_SUCCESS) {
        return error;
    }
    struct stat st;
    // A missing folder gives ERROR_PATH_NOT_FOUND. An existing folder with no match gives
    // ERROR_FILE_NOT_FOUND, as the test's empty skin folder shows.
    if (!resolved.exists || ::stat(resolved.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return ERROR_PATH_NOT_FOUND;
    }

    Search search;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(resolved.host, error)) {
        const std::u16string name = FromUtf8(item.path().filename().native());
        if (!ValidDeviceName(name) || !MatchesWildcard(names.back(), name) ||
            ::lstat(item.path().c_str(), &st) != 0 || S_ISLNK(st.st_mode)) {
            continue;
        }
        WIN32_FIND_DATAW found{};
        found.dwFileAttributes = AttributesOf(st);
        // struct stat holds no creation time, so the modification time fills it.
        found.ftCreationTime = ToFileTime(st.st_mtim);
        found.ftLastAccessTime = ToFileTime(st.st_atim);
        found.ftLastWriteTime = ToFileTime(st.st_mtim);
        if (!S_ISDIR(st.st_mode)) {
            // The size is split into 32-bit halves; folders keep a size of zero.
            found.nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_size) >> 32);
            found.nFileSizeLow = static_cast<DWORD>(st.st_size);
        }
        std::copy(name.begin(), name.end(), found.cFileName);
        search.results.push_back(found);
    }
    if (search.results.empty()) {
        return ERROR_FILE_NOT_FOUND;
    }
    // Names are compared first without regard to case, and exact comparison breaks ties, so the
    // order is fixed: blue.bmp, default.bmp, red.bmp in the test.
    std::sort(search.results.begin(), search.results.end(),
              [](const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) {
                  const int folded = _wcsicmp(a.cFileName, b.cFileName);
                  return folded != 0 ? folded < 0 : wcscmp(a.cFileName, b.cFileName) < 0;
              });
    data = search.results[0];
    search.next = 1;
    // Only the handle's allocation and the map insert are locked; the folder scan above runs
    // unlocked.
    std::lock_guard lock(mutex_);
    const uintptr_t value = nextSearch_;
    nextSearch_ += 4;
    searches_.emplace(value, std::move(search));
    handle = reinterpret_cast<HANDLE>(value);
    return ERROR_SUCCESS;
}

// After the last result it keeps returning ERROR_NO_MORE_FILES; the search stays until FindClose.
DWORD ObjectStore::FindNext(HANDLE handle, WIN32_FIND_DATAW& data) {
    std::lock_guard lock(mutex_);
    const auto found = searches_.find(reinterpret_cast<uintptr_t>(handle));
    if (found == searches_.end()) {
        return ERROR_INVALID_HANDLE;
    }
    Search& search = found->second;
    if (search.next >= search.results.size()) {
        return ERROR_NO_MORE_FILES;
    }
    data = search.results[search.next++];
    return ERROR_SUCCESS;
}

// An unknown or already closed handle erases nothing and gives ERROR_INVALID_HANDLE.
DWORD ObjectStore::FindClose(HANDLE handle) {
    std::lock_guard lock(mutex_);
    return searches_.erase(reinterpret_cast<uintptr_t>(handle)) == 1 ? ERROR_SUCCESS
                                                                     : ERROR_INVALID_HANDLE;
}

// Open searches are dropped first, so old handles become invalid. The root must be a real folder
// so the wipe cannot follow a link. Entries are collected before any removal so the iteration is
// not disturbed. After the first error, including one from listing, nothing more is removed and
// that error is reported; otherwise the factory image is laid again.
DWORD ObjectStore::ResetToFactory() {
    {
        std::lock_guard lock(mutex_);
        searches_.clear();
    }
    if (!IsRealFolder(root_)) {
        return ERROR_ACCESS_DENIED;
    }
    std::error_code error;
    std::vector<std::filesystem::path> entries;
    for (const auto& item : std::filesystem::directory_iterator(root_, error)) {
        entries.push_back(item.path());
    }
    for (const auto& entry : entries) {
        if (!error) {
            std::filesystem::remove_all(entry, error);
        }
    }
    if (error) {
        // The filesystem error's value is taken as an errno.
        return ErrorFromErrno(error.value());
    }
    return LayFactoryImage();
}

}  // namespace device
