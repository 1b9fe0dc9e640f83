// The host file operations through which the device changes its state
// folder, behind one interface: the device runs on the host's own calls
// (SystemFiles), its tests on a twin that fails any one of them or cuts the
// power between two (faulty_host_files.h). Reading goes to the host directly:
// only what changes the disk needs to be counted and undone.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <span>

namespace device {

// Every call returns 0 or the errno of its failure.
class HostFiles {
  public:
    virtual ~HostFiles() = default;

    // open(2); O_CLOEXEC and O_NOFOLLOW are always added. `fd` is the
    // descriptor when the call succeeds.
    virtual int Open(const std::filesystem::path& path, int flags, mode_t mode, int& fd) = 0;
    // Writes all of `bytes` at the descriptor's position.
    virtual int Write(int fd, std::span<const char> bytes) = 0;
    // Makes what was written to the file durable (fsync).
    virtual int Sync(int fd) = 0;
    // Closes the descriptor, which is gone whatever the result.
    virtual int Close(int fd) = 0;
    // rename(2): replaces a file at `to`.
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int Remove(const std::filesystem::path& file) = 0;
    virtual int MakeFolder(const std::filesystem::path& folder) = 0;
    virtual int RemoveFolder(const std::filesystem::path& folder) = 0;
    // Makes the folder's list of names durable: a file made, renamed or
    // removed in it survives a power cut only once this has returned.
    virtual int SyncFolder(const std::filesystem::path& folder) = 0;
};

// The host's own calls. Holds no state, so one serves every device.
HostFiles& SystemFiles();

}  // namespace device
