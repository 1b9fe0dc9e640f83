// The changes an install makes, each undone in reverse order unless the
// install is committed: folders it made go, files it wrote go and the files
// they replaced come back, registry values get their old data back. Undoing
// calls no API, so it also runs while a reboot unwinds the installer's thread.
// Once begun, every change is journaled (install_journal.h) before it is
// made, so that a crash is undone, or completed, at the next boot.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry/registry_key.h"
#include "shell/install/install_journal.h"
#include "shell/install/setup_description.h"

namespace device {

class MachineCore;

class InstallTransaction {
  public:
    explicit InstallTransaction(MachineCore& machine) : machine_(machine), journal_(machine) {}
    InstallTransaction(const InstallTransaction&) = delete;
    InstallTransaction& operator=(const InstallTransaction&) = delete;
    ~InstallTransaction();

    // Journals every later change as part of installing `package`.
    void Begin(std::u16string_view package);

    // Error codes of the file API; ERROR_SUCCESS when done.
    DWORD MakeFolder(std::u16string_view path);
    // A read-only file in the way is never replaced.
    DWORD PlaceFile(std::u16string_view path, std::string_view data);
    // A registry error code.
    LONG SetValue(RegistryRoot root, std::u16string_view key, const RegistryValue& value);

    // The point of no return: writes `record` (replacing `previous`) as the
    // last change. False, with the previous record back, when it cannot.
    bool SaveRecord(const PackageRecord& record, const std::optional<PackageRecord>& previous);
    // The changes stand; the files they replaced are dropped. The journal
    // stays until Finish (the previous version's leftovers go in between).
    void Commit();
    // A step after the commit failed: the journal stays for the next boot.
    void Unfinished() { unfinished_ = true; }
    void Finish();
    void Rollback();

  private:
    using Change = InstallChange;

    // False when the journal cannot keep the change, which is then not made.
    bool Journal(const Change& change);

    MachineCore& machine_;
    InstallJournal journal_;
    std::vector<Change> changes_;
    bool done_ = false;
    bool unfinished_ = false;
};

HKEY RootKey(RegistryRoot root);
// Deletes a value (and nothing else); true when it is gone.
bool DeleteRegistryValue(MachineCore& machine, RegistryRoot root, std::u16string_view key,
                         std::u16string_view name);

}  // namespace device
