// The device's object store: the file system that programs see, kept in one
// host folder. Device paths ("\Windows\iseal.dat") are resolved name by name,
// without regard to letter case, against what exists in that folder; nothing
// can reach outside it.
#pragma once

#include <stdio.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/host_files.h"
#include "winfile.h"

namespace device {

class StoreSpace;

// Thread-safe. Operations return ERROR_SUCCESS or the error code the file API
// reports through GetLastError.
//
// Attributes: folders are FILE_ATTRIBUTE_DIRECTORY; files are
// FILE_ATTRIBUTE_ARCHIVE, plus FILE_ATTRIBUTE_READONLY when read-only. The
// read-only attribute is kept as the host file's write permission and enforced
// here (so it holds for a host user that ignores permissions): such a file
// opens only for reading and cannot be deleted or overwritten. No other
// attribute is kept: setting FILE_ATTRIBUTE_HIDDEN or FILE_ATTRIBUTE_SYSTEM is
// refused with ERROR_INVALID_PARAMETER.
//
// Durability: every change goes through the `HostFiles` given at
// construction and is durable once the call returns (a file written through
// a stream once the stream is closed), as the platform's object store is:
// files are synced, and so is the folder whose names changed.
class ObjectStore {
  public:
    // Uses `root` (created if missing) as the store and adds what is missing
    // of the factory image: \Windows (with a read-only placeholder
    // \Windows\coredll.dll), \Program Files, \My Documents, \Temp.
    explicit ObjectStore(std::filesystem::path root, HostFiles& files = SystemFiles());
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;
    ~ObjectStore();

    // The most bytes the store's files may hold in all (no limit until set).
    // Every write is held to it: a copy or a stream's write that would go
    // past it fails with ERROR_DISK_FULL (a stream's with ENOSPC), and a
    // copy leaves nothing behind.
    void SetCapacity(uint64_t bytes);
    uint64_t Capacity() const;
    // The bytes a write may still add.
    uint64_t Room() const;

    // The host path behind a device path (for loading modules, and for the
    // host side of tests), or an error. Every folder on the way must exist;
    // the last name need not (`exists`, when given, tells).
    DWORD HostPath(std::u16string_view devicePath, std::filesystem::path& host,
                   bool* exists = nullptr) const;
    // Copies a host file into the store, making the missing folders of
    // `devicePath` and replacing a file there, even a read-only one; the new
    // file appears whole or not at all.
    DWORD Put(const std::filesystem::path& hostFile, std::u16string_view devicePath);

    // `mode` as for _wfopen: "r", "w", "a", each optionally with "+", then "t"
    // or "b" (text is the default). nullptr with errno set on failure.
    FILE* Open(std::u16string_view devicePath, std::u16string_view mode) const;

    DWORD Delete(std::u16string_view path);
    // Files and folders. Fails with ERROR_ALREADY_EXISTS when `to` exists
    // (unless it is `from` itself under another letter case).
    DWORD Move(std::u16string_view from, std::u16string_view to);
    // The file `from` takes the place of the existing file `onto` in one
    // step: `onto` names the old contents or the new, never neither. Both
    // must be files and `onto` writable; `from` is gone afterwards.
    DWORD Replace(std::u16string_view from, std::u16string_view onto);
    // A file, with its read-only attribute; the new file appears whole or not
    // at all.
    DWORD Copy(std::u16string_view from, std::u16string_view to, bool failIfExists);
    DWORD CreateFolder(std::u16string_view path);
    DWORD RemoveFolder(std::u16string_view path);
    DWORD GetAttributes(std::u16string_view path, DWORD& attributes) const;
    DWORD SetAttributes(std::u16string_view path, DWORD attributes);

    // The search returns the matches of the last name of `pattern` in its
    // folder, sorted by name without regard to case; "." and ".." are never
    // returned. No match is ERROR_FILE_NOT_FOUND; the end of the list is
    // ERROR_NO_MORE_FILES.
    DWORD FindFirst(std::u16string_view pattern, HANDLE& handle, WIN32_FIND_DATAW& data);
    DWORD FindNext(HANDLE handle, WIN32_FIND_DATAW& data);
    DWORD FindClose(HANDLE handle);

    // Clean boot: every file and folder goes, then the factory image is laid
    // again. Open searches end.
    DWORD ResetToFactory();

    const std::filesystem::path& root() const { return root_; }

  private:
    struct Resolved {
        std::filesystem::path host;
        bool exists = false;
        // Empty for the root.
        std::u16string name;
    };
    struct Search {
        std::vector<WIN32_FIND_DATAW> results;
        size_t next = 0;
    };

    // Finds the host path of `devicePath`. Every folder on the way must exist;
    // the last name need not (`exists` tells).
    DWORD Resolve(std::u16string_view devicePath, Resolved& resolved) const;
    DWORD LayFactoryImage() const;
    // The room for a file written at `target`, counting what it replaces.
    uint64_t RoomReplacing(const Resolved& target) const;

    std::filesystem::path root_;
    HostFiles& files_;
    std::shared_ptr<StoreSpace> space_;
    mutable std::mutex mutex_;
    std::map<uintptr_t, Search> searches_;
    uintptr_t nextSearch_;
};

}  // namespace device
