/*
 * Keeps an undoable list of the changes one install makes. MakeFolder, PlaceFile and SetValue each
 * describe their change, journal it once Begin has run, add it to changes_ and only then make it.
 * Rollback undoes changes_ newest first, and Commit keeps them and deletes the backups of replaced
 * files. SaveRecord commits the journal and writes the package record as the last step, and puts
 * the previous record back if that fails. Any failed cleanup sets the sticky unfinished_ flag, so
 * Finish keeps the journal for the next boot instead of ending it.
 */
#include "shell/install/install_transaction.h"

#include "kernel/machine_core.h"
#include "shell/install/package_record.h"

namespace device {

namespace {

// True only when the key opens; it is closed again at once, so a check leaves no handle open.
bool KeyExists(Registry& registry, HKEY root, const std::u16string& path) {
    HKEY key = nullptr;
    if (registry.OpenKey(root, path.c_str(), &key) != ERROR_SUCCESS) {
        return false;
    }
    registry.CloseKey(key);
    return true;
}

// The outermost key of `path` that does not exist yet, or empty.
std::u16string FirstMissingKey(Registry& registry, HKEY root, std::u16string_view path) {
    // Trace for "A\\B\\C" where only "A" exists: the search from 1 finds 1 and "A" exists; the
    // search from 2 finds 3 and "A\\B" is missing, so it is returned. When every prefix exists,
    // the last pass uses npos, checks the whole path, and the loop ends with empty.
    size_t end = 0;
    while (end != std::u16string_view::npos) {
        end = path.find(u'\\', end + 1);
        const std::u16string prefix(path.substr(0, end));
        if (!KeyExists(registry, root, prefix)) {
            return prefix;
        }
    }
    return {};
}

}  // namespace

// Only CurrentUser maps to HKEY_CURRENT_USER; every other RegistryRoot value maps to
// HKEY_LOCAL_MACHINE.
HKEY RootKey(RegistryRoot root) {
    return root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

bool DeleteRegistryValue(MachineCore& machine, RegistryRoot root, std::u16string_view key,
                         std::u16string_view name) {
    Registry& registry = machine.registry();
    HKEY open = nullptr;
    const std::u16string path(key);
    // Any failure to open the key is taken as the value already being absent.
    if (registry.OpenKey(RootKey(root), path.c_str(), &open) != ERROR_SUCCESS) {
        return true;
    }
    const std::u16string value(name);
    const LONG result = registry.DeleteValue(open, value.c_str());
    registry.CloseKey(open);
    // ERROR_FILE_NOT_FOUND also counts as gone, so deleting the same value twice still returns
    // true.
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

// Finish runs here as well, so the journal is settled whether the transaction was committed,
// rolled back or abandoned.
InstallTransaction::~InstallTransaction() {
    if (!done_) {
        Rollback();
    }
    Finish();
}

void InstallTransaction::Begin(std::u16string_view package) {
    journal_.Begin(InstallJournal::Kind::Install, package);
}

bool InstallTransaction::Journal(const Change& change) {
    // Before Begin, every change passes unjournaled; after it, a failed Add stops the change
    // before it is made.
    return !journal_.Begun() || journal_.Add(change);
}

DWORD InstallTransaction::MakeFolder(std::u16string_view path) {
    DWORD attributes = 0;
    // A folder that already exists is not recorded, so a rollback never removes a folder the
    // install did not make. A non-folder at that path gives ERROR_ALREADY_EXISTS.
    if (machine_.store().GetAttributes(path, attributes) == ERROR_SUCCESS) {
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS;
    }
    const Change change = Change::Of(Change::Kind::Folder, path);
    if (!Journal(change)) {
        return ERROR_DISK_FULL;
    }
    // Undoing is harmless for a change not made, or made in part.
    changes_.push_back(change);
    return machine_.store().CreateFolder(path);
}

DWORD InstallTransaction::PlaceFile(std::u16string_view path, std::string_view data) {
    ObjectStore& store = machine_.store();
    Change change = Change::Of(Change::Kind::File, path);
    // The digest of the new bytes is journaled with the change.
    change.placed = Sha256(data);
    DWORD attributes = 0;
    if (store.GetAttributes(path, attributes) == ERROR_SUCCESS) {
        // Nothing is journaled or moved when the target is refused.
        if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) {
            return ERROR_ACCESS_DENIED;
        }
        // The backup name is the target path plus kBackupSuffix. It is set only when a file is
        // replaced, so an empty backup marks a newly created file.
        change.backup = change.path + std::u16string(kBackupSuffix);
        // Undoing would take whatever lies at the backup's name for the
        // replaced file.
        if (store.GetAttributes(change.backup, attributes) == ERROR_SUCCESS) {
            return ERROR_ALREADY_EXISTS;
        }
    }
    if (!Journal(change)) {
        return ERROR_DISK_FULL;
    }
    // The change is recorded before the move and the write, so a failure between them is still
    // undone.
    changes_.push_back(change);
    if (!change.backup.empty()) {
        if (const DWORD error = store.Move(path, change.backup); error != ERROR_SUCCESS) {
            return error;
        }
    }
    return WriteDeviceFile(machine_, path, data);
}

LONG InstallTransaction::SetValue(RegistryRoot root, std::u16string_view key,
                                  const RegistryValue& value) {
    Registry& registry = machine_.registry();
    Change change = Change::Of(Change::Kind::Value, key);
    change.root = root;
    change.name = value.name;
    // The old data and the outermost key that Set will create are taken before Set runs, so
    // undoing can restore the value or drop the new keys. created_key is empty when the key
    // already exists.
    change.prior = registry.Get(RootKey(root), key, value.name);
    change.created_key = FirstMissingKey(registry, RootKey(root), key);
    if (!Journal(change)) {
        return ERROR_REGISTRY_IO_FAILED;
    }
    const LONG result = registry.Set(RootKey(root), key, value);
    // Unlike folders and files, a value is added to changes_ only when Set succeeds.
    if (result == ERROR_SUCCESS) {
        changes_.push_back(std::move(change));
    }
    return result;
}

bool InstallTransaction::SaveRecord(const PackageRecord& record,
                                    const std::optional<PackageRecord>& previous) {
    // The journal commit comes first, and when it fails no record is written.
    if (journal_.Begun() && !journal_.Commit(record, previous)) {
        return false;
    }
    // Success needs the record on disk and, when journaling, a journal that reports itself
    // committed.
    if (SavePackageRecord(machine_, record) && (!journal_.Begun() || journal_.Committed())) {
        return true;
    }
    // The new record may stand though its write failed at the end.
    DWORD deleted = ERROR_SUCCESS;
    // With no previous record, putting things back means deleting the new one; a missing record
    // counts as deleted.
    if (!previous) {
        deleted = machine_.store().Delete(PackageRecordPath(record.name));
    }
    const bool restored = previous ? SavePackageRecord(machine_, *previous)
                                   : deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
    unfinished_ = unfinished_ || !restored;
    return false;
}

void InstallTransaction::Finish() {
    if (unfinished_) {
        journal_.Keep();
    } else {
        journal_.Finish();
    }
}

void InstallTransaction::Commit() {
    // Only backups are touched here. The changes themselves stand, and a backup that cannot be
    // deleted (other than not found) marks the transaction unfinished.
    for (const Change& change : changes_) {
        if (!change.backup.empty()) {
            const DWORD error = machine_.store().Delete(change.backup);
            unfinished_ = unfinished_ || (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND);
        }
    }
    // Clearing changes_ and setting done_ makes the destructor's rollback a no-op.
    changes_.clear();
    done_ = true;
}

void InstallTransaction::Rollback() {
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
        // UndoChange is called before the || test, so every change is tried even after one fails
        // to undo.
        unfinished_ = !UndoChange(machine_, *change) || unfinished_;
    }
    changes_.clear();
    done_ = true;
    Finish();
}

}  // namespace device
