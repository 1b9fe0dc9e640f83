// The journal that makes an install or a removal all or nothing across a
// crash or a power cut. Before each change the installer makes, the journal
// (one host file in the state folder's `journals` folder, replaced whole by
// the durable writer) lists it with what it replaces; the package record is
// the last change, and the journal's `committed` line after it is the point
// of no return. At every boot (FinishUnfinishedPackages) a journal left
// behind is played: a committed install is completed (the files it replaced
// are dropped, the previous version's leftovers removed), any other install
// is undone change by change (and the previous record, or none, put back),
// and a removal is completed.
// Undoing and completing are idempotent: a change listed but never made is
// no harm, and a boot cut short plays the journal again.
// A journal is a file of the state folder, outside the device's own checks:
// at boot it is read as untrusted. It must end in the digest of its lines,
// be a regular file, and hold only what an install could have done (the
// installer's path rules, nothing of reserved_items.h, backups by the
// installer's naming); a removal or a finished install is played only for
// the record the device holds. Anything else is dropped, and logged.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/sha256.h"
#include "registry/registry_key.h"
#include "shell/install/package_record.h"
#include "shell/install/setup_description.h"

namespace device {

class MachineCore;

// A file an install replaces waits under its own name with this suffix
// until the install is committed.
inline constexpr std::u16string_view kBackupSuffix = u".~replaced";

// One change of an install, as journaled and as undone.
struct InstallChange {
    enum class Kind { Folder, File, Value } kind = Kind::Folder;
    std::u16string path;    // folder or file; the key of a value
    std::u16string backup;  // where a replaced file is moved aside; empty for none
    RegistryRoot root = RegistryRoot::LocalMachine;
    std::u16string name;
    std::optional<RegistryValue> prior;
    std::u16string created_key;  // the outermost key the value's write made
    // What a file change writes: undoing takes away only these bytes, so a
    // journal cannot delete or displace a file its install did not write.
    Sha256Digest placed{};

    static InstallChange Of(Kind kind, std::u16string_view path) {
        InstallChange change;
        change.kind = kind;
        change.path = path;
        return change;
    }
};

// Undoes `change` whether or not it was made (or made only in part); false
// when a step failed.
bool UndoChange(MachineCore& machine, const InstallChange& change);

class InstallJournal {
  public:
    enum class Kind { Install, Removal };

    explicit InstallJournal(MachineCore& machine) : machine_(machine) {}
    InstallJournal(const InstallJournal&) = delete;
    InstallJournal& operator=(const InstallJournal&) = delete;

    // Starts the journal (nothing is written until the first Add or Commit).
    void Begin(Kind kind, std::u16string_view package);
    bool Begun() const { return !text_.empty(); }
    // Each returns true once the journal holding the new line is durable.
    bool Add(const InstallChange& change);
    // The record comes next: `record` replaces `previous` (which may be
    // absent).
    bool Commit(const PackageRecord& record, const std::optional<PackageRecord>& previous);
    // The record is written: the point of no return.
    bool Committed();
    // A removal of the package `record` describes; `redirect` is the
    // password redirect to one of its files, noted before its hooks run.
    bool Remove(const PackageRecord& record, const std::optional<std::u16string>& redirect);
    // The work is done (or undone): the journal goes.
    void Finish();
    // A step failed: the journal stays for the next boot to play again.
    void Keep();

  private:
    bool Write();

    MachineCore& machine_;
    std::filesystem::path file_;
    std::string text_;
};

// Removes what the record lists but `keep` (the record of a package that
// replaces it) does not; what is gone already is no error. Without `keep`
// the application key goes whole, with whatever a setup library wrote there,
// and so does the installer's copy of the setup library.
// False when something could not be removed.
bool RemoveRecordedItems(MachineCore& machine, const PackageRecord& record,
                         const PackageRecord& keep = {});
// Removes an installed package (its items, then its record) under a
// journal, so that a crash midway leaves a removal the next boot completes.
// False when the journal cannot be written (nothing is removed) or a step
// failed (the record stays, and the next boot completes the removal).
bool RemovePackage(MachineCore& machine, const PackageRecord& record);
// The same, under a removal journal that already holds the record (written
// before the package's setup library was asked).
// What it took back of the platform's wiring (package_wiring.h) goes to
// `takenBack` when given.
bool RemoveJournaledPackage(MachineCore& machine, InstallJournal& journal,
                            const PackageRecord& record,
                            const std::optional<std::u16string>& redirect,
                            std::vector<std::u16string>* takenBack);

// Plays every journal a crash left (see above) and logs what it did.
void FinishUnfinishedPackages(MachineCore& machine);
// A clean boot: the journals speak of a store and a registry that are gone.
void DropUnfinishedPackages(MachineCore& machine);

}  // namespace device
