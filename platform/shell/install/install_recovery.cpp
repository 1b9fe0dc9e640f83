// Playing the journals a crash left, at boot; and the journaled removal.
#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "base/durable_file.h"
#include "base/utf.h"
#include "kernel/machine_core.h"
#include "shell/install/install_journal.h"
#include "shell/install/install_transaction.h"
#include "shell/install/package_record.h"

namespace device {

namespace {

std::optional<std::string> Unhex(std::string_view text) {
    if (text == "-") {
        return std::string();
    }
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]);
        const int low = digit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes += char(high * 16 + low);
    }
    return bytes;
}

// A journal as read back.
struct Played {
    bool install = true;
    std::u16string package;
    std::vector<InstallChange> changes;
    std::optional<PackageRecord> record;    // the install's new record, or the removed one
    std::optional<PackageRecord> previous;  // what the install replaces
    bool committing = false;                // the record may have been written
    bool committed = false;                 // past the point of no return
};

class JournalLine {
  public:
    explicit JournalLine(std::vector<std::string_view> fields) : fields_(std::move(fields)) {}
    size_t size() const { return fields_.size(); }
    std::optional<std::u16string> Text(size_t i) {
        std::optional<std::string> bytes = Unhex(fields_[i]);
        if (!bytes) {
            ok = false;
            return std::nullopt;
        }
        return FromUtf8(*bytes);
    }
    std::u16string At(size_t i) { return Text(i).value_or(u""); }
    std::optional<PackageRecord> Record(size_t i) {
        std::optional<std::string> bytes = Unhex(fields_[i]);
        if (!bytes) {
            ok = false;
            return std::nullopt;
        }
        if (bytes->empty()) {
            return std::nullopt;
        }
        std::optional<PackageRecord> record = ParsePackageRecord(*bytes);
        ok = ok && record.has_value();
        return record;
    }
    std::optional<RegistryValue> Value(size_t i, const std::u16string& name) {
        const std::string_view field = fields_[i];
        if (field == "-") {
            return std::nullopt;
        }
        const size_t colon = field.find(':');
        std::optional<std::string> bytes =
            colon == std::string_view::npos ? std::nullopt : Unhex(field.substr(colon + 1));
        if (!bytes) {
            ok = false;
            return std::nullopt;
        }
        DWORD type = 0;
        const std::string_view digits = field.substr(0, colon);
        if (std::from_chars(digits.data(), digits.data() + digits.size(), type).ptr !=
            digits.data() + digits.size()) {
            ok = false;
            return std::nullopt;
        }
        RegistryValue value{name, type, {}};
        value.data.assign(bytes->begin(), bytes->end());
        return value;
    }
    bool ok = true;

  private:
    std::vector<std::string_view> fields_;
};

std::optional<Played> ReadJournal(std::string_view text) {
    Played played;
    bool headed = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const std::vector<std::string_view> fields = SplitTabs(text.substr(0, end));
        text.remove_prefix(end + 1);
        JournalLine line(fields);
        const std::string_view kind = fields[0];
        if (!headed) {
            if (kind != "journal" || fields.size() != 3 ||
                (fields[1] != "install" && fields[1] != "removal")) {
                return std::nullopt;
            }
            played.install = fields[1] == "install";
            played.package = line.At(2);
            headed = true;
        } else if (kind == "folder" && fields.size() == 2) {
            played.changes.push_back(InstallChange::Of(InstallChange::Kind::Folder, line.At(1)));
        } else if (kind == "file" && fields.size() == 3) {
            InstallChange change = InstallChange::Of(InstallChange::Kind::File, line.At(1));
            change.backup = line.At(2);
            played.changes.push_back(std::move(change));
        } else if (kind == "value" && fields.size() == 6 &&
                   (fields[1] == "HKLM" || fields[1] == "HKCU")) {
            InstallChange change = InstallChange::Of(InstallChange::Kind::Value, line.At(2));
            change.root =
                fields[1] == "HKCU" ? RegistryRoot::CurrentUser : RegistryRoot::LocalMachine;
            change.name = line.At(3);
            change.prior = line.Value(4, change.name);
            change.created_key = line.At(5);
            played.changes.push_back(std::move(change));
        } else if (kind == "commit" && fields.size() == 3) {
            played.record = line.Record(1);
            played.previous = line.Record(2);
            played.committing = played.record.has_value();
        } else if (kind == "committed" && fields.size() == 1 && played.committing) {
            played.committed = true;
        } else if (kind == "record" && fields.size() == 2) {
            played.record = line.Record(1);
        } else {
            return std::nullopt;
        }
        if (!line.ok) {
            return std::nullopt;
        }
    }
    if (!headed) {
        return std::nullopt;
    }
    return played;
}

std::optional<std::string> ReadHost(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A failed delete is no success even when the record is no longer seen: the
// folder's sync may have failed, and a power cut would bring it back.
bool NoRecord(MachineCore& machine, std::u16string_view name) {
    const DWORD error = machine.store().Delete(PackageRecordPath(name));
    return error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND;
}

// Plays the journal; `done` is false when a step failed (the journal is then
// played again at the next boot).
std::string Play(MachineCore& machine, const Played& played, bool& done) {
    const std::string name = ToUtf8(played.package);
    if (!played.install) {
        done = !played.record || (RemoveRecordedItems(machine, *played.record) &&
                                  NoRecord(machine, played.record->name));
        return "the removal of " + name + " completed";
    }
    done = true;
    if (played.committed) {
        for (const InstallChange& change : played.changes) {
            if (change.kind == InstallChange::Kind::File && !change.backup.empty()) {
                const DWORD error = machine.store().Delete(change.backup);
                done = done && (error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND);
            }
        }
        if (played.previous) {
            done = RemoveRecordedItems(machine, *played.previous, *played.record) && done;
        }
        return "the install of " + name + " completed";
    }
    if (played.committing) {
        done = played.previous ? SavePackageRecord(machine, *played.previous)
                               : NoRecord(machine, played.record->name);
    }
    for (auto change = played.changes.rbegin(); change != played.changes.rend(); ++change) {
        done = UndoChange(machine, *change) && done;
    }
    return "the install of " + name + " undone";
}

}  // namespace

bool RemovePackage(MachineCore& machine, const PackageRecord& record) {
    InstallJournal journal(machine);
    journal.Begin(InstallJournal::Kind::Removal, record.name);
    if (!journal.Remove(record)) {
        journal.Finish();
        return false;
    }
    if (!RemoveRecordedItems(machine, record) || !NoRecord(machine, record.name)) {
        machine.Log("uninstall: the removal of " + ToUtf8(record.name) +
                    " is completed at the next boot");
        journal.Keep();
        return false;
    }
    journal.Finish();
    return true;
}

void DropUnfinishedPackages(MachineCore& machine) {
    std::error_code error;
    std::filesystem::remove_all(machine.StateFolder() / "journals", error);
}

void FinishUnfinishedPackages(MachineCore& machine) {
    const std::filesystem::path folder = machine.StateFolder() / "journals";
    std::error_code error;
    std::vector<std::filesystem::path> journals;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file()) {
            journals.push_back(entry.path());
        }
    }
    std::sort(journals.begin(), journals.end());
    for (const std::filesystem::path& journal : journals) {
        const std::optional<std::string> text = ReadHost(journal);
        const std::optional<Played> played = text ? ReadJournal(*text) : std::nullopt;
        if (!played) {
            machine.Log("boot: the journal " + journal.filename().string() +
                        " is unreadable and was dropped");
        } else {
            bool done = false;
            const std::string what = Play(machine, *played, done);
            if (!done) {
                machine.Log("boot: " + what + " in part; again at the next boot");
                continue;
            }
            machine.Log("boot: " + what);
        }
        if (machine.files().Remove(journal) == 0) {
            SyncFolderOf(machine.files(), journal);
        }
    }
}

}  // namespace device
