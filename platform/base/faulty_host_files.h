// The host's file calls with faults on demand, for tests: one write, sync or
// rename fails at its Nth call, or the power goes at the Nth call of any kind.
// After a power cut every later call fails and changes nothing; RestorePower
// then lays the folder again as a disk would hold it after the cut: a file
// keeps the content of its last sync (a file never synced is empty), and a
// folder the names of its last sync (a file made, renamed or removed since
// is back as it was). Calls from several threads are serialised.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "base/host_files.h"

namespace device {

class FaultyHostFiles final : public HostFiles {
  public:
    enum class Fault { kNone, kFailWrite, kFailSync, kFailRename, kPowerCut };
    struct Counts {
        int calls = 0;  // of every kind
        int writes = 0;
        int syncs = 0;  // of files and folders
        int renames = 0;
    };

    // What `folder` holds now is taken as durable.
    explicit FaultyHostFiles(std::filesystem::path folder);

    // The fault happens at the `nth` call (from 1) of its kind (every call
    // for a power cut), counted from now.
    void Arm(Fault fault, int nth);
    Counts Made() const;
    bool PowerIsOff() const;
    // Lays the folder as it was durably written, and takes that as the start.
    void RestorePower();

    int Open(const std::filesystem::path& path, int flags, mode_t mode, int& fd) override;
    int Write(int fd, std::span<const char> bytes) override;
    int Sync(int fd) override;
    int Close(int fd) override;
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int Remove(const std::filesystem::path& file) override;
    int MakeFolder(const std::filesystem::path& folder) override;
    int RemoveFolder(const std::filesystem::path& folder) override;
    int SyncFolder(const std::filesystem::path& folder) override;

  private:
    using Id = uint64_t;
    struct Content {
        std::string bytes;
        mode_t mode = 0644;
    };
    enum class Kind { kOther, kWrite, kSync, kRename };

    // True when the call goes ahead; otherwise `error` is its result.
    bool Proceed(Kind kind, int& error);
    Id IdOf(ino_t inode, bool folder);
    Id Fresh(ino_t inode, bool folder);
    void TakeDurable(const std::filesystem::path& folder, Id id);
    void Lay(const std::filesystem::path& folder, Id id) const;

    const std::filesystem::path root_;
    mutable std::mutex mutex_;
    Fault fault_ = Fault::kNone;
    int nth_ = 0;
    Counts made_;
    bool powerOff_ = false;

    // Durable state, by an identity the twin gives each file and folder
    // (inode numbers are reused once a file goes).
    Id nextId_ = 1;
    Id rootId_ = 0;
    std::map<ino_t, Id> identity_;
    std::map<Id, Content> synced_;                     // files
    std::map<Id, std::map<std::string, Id>> entries_;  // folders
};

}  // namespace device
