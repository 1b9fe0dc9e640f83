/*
 * Writes the journal as tab-separated lines and undoes single install changes. Begin picks a
 * unique file name and the header line. Add, Commit, Committed and Remove each append one line to
 * text_ and call Write, which replaces the whole file with text_ plus a sha256 line over it.
 * Finish deletes the file once the work has ended, while Keep forgets it so that it stays for the
 * boot to play. UndoChange reverses one change and counts whatever is already gone as done.
 */
#include "shell/install/install_journal.h"

#include <unistd.h>

#include <atomic>

#include "base/durable_file.h"
#include "base/utf.h"
#include "kernel/machine_core.h"
#include "shell/install/package_record.h"
#include "shell/install/install_transaction.h"

namespace device {

namespace {

// Every field of a line is hex, so that no name can break the line apart.
std::string Hex(std::string_view bytes) {
    // Each byte becomes two lowercase digits, high nibble first: "A\n" (0x41, 0x0a) gives "410a".
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    // An empty field is written as "-", so a line never holds two tabs side by side. The reader
    // maps "-" back to empty.
    return text.empty() ? "-" : text;
}

std::string Hex(std::u16string_view text) {
    return Hex(std::string_view(ToUtf8(text)));
}

std::string RootName(RegistryRoot root) {
    return root == RegistryRoot::CurrentUser ? "HKCU" : "HKLM";
}

// An absent value is "-". A present one is its type in decimal, a colon, then its data in hex:
// type 4 with bytes 01 00 00 00 gives "4:01000000".
std::string ValueData(const std::optional<RegistryValue>& value) {
    if (!value) {
        return "-";
    }
    const std::string bytes(value->data.begin(), value->data.end());
    return std::to_string(value->type) + ":" + Hex(std::string_view(bytes));
}

}  // namespace

void InstallJournal::Begin(Kind kind, std::u16string_view package) {
    // The process id keeps apart the journals of different processes, and the atomic counter keeps
    // apart the journals of one process. Only text_ is set here; the file appears at the first
    // Write.
    static std::atomic<unsigned> next{0};
    file_ = machine_.StateFolder() / "journals" /
            ("journal-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    text_ = std::string("journal\t") + (kind == Kind::Install ? "install" : "removal") + "\t" +
            Hex(package) + "\n";
}

bool InstallJournal::Add(const InstallChange& change) {
    switch (change.kind) {
        case InstallChange::Kind::Folder:
            // The line is appended before Write, so it stays in text_ and goes out with the next
            // Write even when this one fails.
            text_ += "folder\t" + Hex(change.path) + "\n";
            break;
        case InstallChange::Kind::File:
            text_ += "file\t" + Hex(change.path) + "\t" + Hex(change.backup) + "\t" +
                     Hex(std::string_view(reinterpret_cast<const char*>(change.placed.data()),
                                          change.placed.size())) +
                     "\n";
            break;
        case InstallChange::Kind::Value:
            text_ += "value\t" + RootName(change.root) + "\t" + Hex(change.path) + "\t" +
                     Hex(change.name) + "\t" + ValueData(change.prior) + "\t" +
                     Hex(change.created_key) + "\n";
            break;
    }
    return Write();
}

bool InstallJournal::Commit(const PackageRecord& record,
                            const std::optional<PackageRecord>& previous) {
    // The new record comes first and the replaced one second, "-" when there is none. Both are
    // hexed so that their own tabs and newlines cannot split the line.
    text_ += "commit\t" + Hex(std::string_view(FormatPackageRecord(record))) + "\t" +
             (previous ? Hex(std::string_view(FormatPackageRecord(*previous))) : "-") + "\n";
    return Write();
}

bool InstallJournal::Committed() {
    text_ += "committed\n";
    return Write();
}

bool InstallJournal::Remove(const PackageRecord& record,
                            const std::optional<std::u16string>& redirect) {
    text_ += "record\t" + Hex(std::string_view(FormatPackageRecord(record))) + "\n";
    if (redirect) {
        text_ += "redirect\t" + Hex(*redirect) + "\n";
    }
    return Write();
}

// Creates the journals folder on first use and syncs its parent so that the folder survives a
// power cut. A failure at either step returns false.
bool InstallJournal::Write() {
    HostFiles& files = machine_.files();
    const std::filesystem::path folder = file_.parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        if (files.MakeFolder(folder) != 0 || SyncFolderOf(files, folder) != 0) {
            return false;
        }
    }
    // The digest covers text_ and is added to a copy, so text_ stays unsealed and the next line
    // can be appended before the journal is sealed again.
    const Sha256Digest digest = Sha256(text_);
    const std::string sealed =
        text_ + "sha256\t" +
        Hex(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size())) + "\n";
    return ReplaceFile(files, file_, sealed) == 0;
}

void InstallJournal::Keep() {
    // Clearing file_ makes a later Finish remove nothing, so the journal stays on disk. Clearing
    // text_ makes Begun false.
    file_.clear();
    text_.clear();
}

void InstallJournal::Finish() {
    // The folder is synced only after the removal succeeded. An empty file_ (never written, or
    // kept) removes nothing.
    if (!file_.empty() && machine_.files().Remove(file_) == 0) {
        SyncFolderOf(machine_.files(), file_);
    }
    text_.clear();
}

bool UndoChange(MachineCore& machine, const InstallChange& change) {
    ObjectStore& store = machine.store();
    Registry& registry = machine.registry();
    // Success and both not-found errors count as undone, so undoing a change that was never made,
    // or undoing it twice, succeeds.
    auto gone = [](DWORD error) {
        return error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND ||
               error == ERROR_PATH_NOT_FOUND;
    };
    switch (change.kind) {
        case InstallChange::Kind::Folder: {
            // A folder that holds something not ours stays.
            const DWORD error = store.RemoveFolder(change.path);
            // ERROR_DIR_NOT_EMPTY counts as done, and the folder stays.
            return gone(error) || error == ERROR_DIR_NOT_EMPTY;
        }
        case InstallChange::Kind::File: {
            // Whatever lies at the path now is left alone unless it is what
            // the install wrote (a write is whole or absent).
            const std::optional<std::string> now = ReadDeviceFile(machine, change.path);
            // A file whose digest differs from the placed one is reported done and left untouched.
            // A missing file goes on to the steps below.
            if (now && Sha256(*now) != change.placed) {
                return true;
            }
            DWORD attributes = 0;
            if (change.backup.empty()) {
                return gone(store.Delete(change.path));
            }
            // When no backup is present, the path is left as it is and reported done.
            if (store.GetAttributes(change.backup, attributes) != ERROR_SUCCESS) {
                return true;
            }
            // The installed file is deleted before the backup moves back, and the move itself must
            // succeed.
            return gone(store.Delete(change.path)) &&
                   store.Move(change.backup, change.path) == ERROR_SUCCESS;
        }
        case InstallChange::Kind::Value:
            if (change.prior) {
                return registry.Set(RootKey(change.root), change.path, *change.prior) ==
                       ERROR_SUCCESS;
            }
            // When the write created keys, deleting the outermost one takes the value with it. The
            // key being gone already counts as success.
            if (!change.created_key.empty()) {
                const LONG result =
                    registry.DeleteKey(RootKey(change.root), change.created_key.c_str());
                return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
            }
            return DeleteRegistryValue(machine, change.root, change.path, change.name);
    }
    return true;
}

}  // namespace device
