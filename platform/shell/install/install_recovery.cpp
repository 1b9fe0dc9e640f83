// Playing the journals a crash left, at boot; and the journaled removal.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>

#include "base/durable_file.h"
#include "base/letter_case.h"
#include "base/utf.h"
#include "kernel/machine_core.h"
#include "shell/install/install_journal.h"
#include "shell/install/install_transaction.h"
#include "shell/install/package_record.h"
#include "shell/install/package_wiring.h"
#include "shell/install/reserved_items.h"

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
    std::optional<PackageRecord> record;     // the install's new record, or the removed one
    std::optional<PackageRecord> previous;   // what the install replaces
    bool committing = false;                 // the record may have been written
    bool committed = false;                  // past the point of no return
    std::optional<std::u16string> redirect;  // a removal's note (package_wiring.h)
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

// The journal's lines without the digest that seals them; nothing when the
// digest is missing or does not match (a damaged or foreign file).
std::optional<std::string_view> Unsealed(std::string_view text) {
    constexpr std::string_view kSeal = "sha256\t";
    const size_t last =
        text.size() < 2 ? std::string_view::npos : text.rfind('\n', text.size() - 2);
    const size_t start = last == std::string_view::npos ? 0 : last + 1;
    const std::string_view seal = text.substr(start);
    if (seal.substr(0, kSeal.size()) != kSeal || seal.back() != '\n') {
        return std::nullopt;
    }
    const std::optional<std::string> digest =
        Unhex(seal.substr(kSeal.size(), seal.size() - kSeal.size() - 1));
    const std::string_view body = text.substr(0, start);
    const Sha256Digest actual = Sha256(body);
    if (!digest || digest->size() != actual.size() ||
        !std::equal(actual.begin(), actual.end(), digest->begin(),
                    [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); })) {
        return std::nullopt;
    }
    return body;
}

bool SafePath(std::u16string_view path) {
    return !path.empty() && IsSafeDevicePath(path);
}

// Whether each change is one an install of `package` could have made: its
// paths by the installer's rules, a backup by the installer's naming,
// nothing of the installer's folder but the package's own setup library,
// and no guarded registry value or key that holds one.
bool Possible(const Played& played) {
    const std::u16string library =
        std::u16string(kInstallerFolder) + u"\\" + played.package + u".dll";
    for (const InstallChange& change : played.changes) {
        switch (change.kind) {
            case InstallChange::Kind::Folder:
                if (!SafePath(change.path) ||
                    (IsInstallerItem(change.path) && !SameName(change.path, kInstallerFolder))) {
                    return false;
                }
                break;
            case InstallChange::Kind::File:
                if (!SafePath(change.path) ||
                    (IsInstallerItem(change.path) && !SameName(change.path, library)) ||
                    (!change.backup.empty() &&
                     !SameName(change.backup, change.path + std::u16string(kBackupSuffix)))) {
                    return false;
                }
                break;
            case InstallChange::Kind::Value:
                if (change.path.empty() || IsGuardedValue(change.root, change.path, change.name) ||
                    (!change.created_key.empty() &&
                     (!IsInside(change.path, change.created_key) ||
                      HoldsGuardedValues(change.root, change.created_key)))) {
                    return false;
                }
                break;
        }
    }
    const bool ownPackage = !played.record || played.record->name == played.package;
    return !played.package.empty() && ownPackage &&
           (!played.previous || played.previous->name == played.package);
}

std::optional<Played> ReadJournal(std::string_view sealed) {
    const std::optional<std::string_view> body = Unsealed(sealed);
    if (!body) {
        return std::nullopt;
    }
    std::string_view text = *body;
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
        } else if (kind == "file" && fields.size() == 4) {
            InstallChange change = InstallChange::Of(InstallChange::Kind::File, line.At(1));
            change.backup = line.At(2);
            const std::optional<std::string> placed = Unhex(fields[3]);
            if (!placed || placed->size() != change.placed.size()) {
                return std::nullopt;
            }
            std::copy(placed->begin(), placed->end(), change.placed.begin());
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
        } else if (kind == "redirect" && fields.size() == 2 && !played.install) {
            played.redirect = line.Text(1);
        } else {
            return std::nullopt;
        }
        if (!line.ok) {
            return std::nullopt;
        }
    }
    if (!headed || !Possible(played)) {
        return std::nullopt;
    }
    return played;
}

// A journal is read only when it is a regular file of a journal's size: a
// pipe or a link planted in its place is never opened or waited on.
std::optional<std::string> ReadHost(const std::filesystem::path& file) {
    constexpr off_t kLargestJournal = off_t{64} << 20;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status {};
    std::string bytes;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= kLargestJournal) {
        char buffer[1 << 16];
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, size_t(got));
            if (bytes.size() > size_t(kLargestJournal)) {
                break;
            }
        }
    } else {
        bytes.clear();
        ::close(fd);
        return std::nullopt;
    }
    ::close(fd);
    return bytes;
}

// A removal, and an install past its point of no return, are played only for
// the record the device holds: a journal cannot name what a removal takes.
bool HoldsRecord(MachineCore& machine, const PackageRecord& record) {
    const std::optional<PackageRecord> held = LoadPackageRecord(machine, record.name);
    return held && *held == record;
}

// A failed delete is no success even when the record is no longer seen: the
// folder's sync may have failed, and a power cut would bring it back.
bool NoRecord(MachineCore& machine, std::u16string_view name) {
    const DWORD error = machine.store().Delete(PackageRecordPath(name));
    return error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND;
}

// The package's items, then what still points at them (its hooks may never
// have run, or ran only in part: a redirect to a removed library would
// strand the owner), then its record, which goes last so that a crash
// before it leaves the removal to be played again.
bool TakeAway(MachineCore& machine, const PackageRecord& record,
              const std::optional<std::u16string>& redirect,
              std::vector<std::u16string>* takenBack = nullptr) {
    if (!RemoveRecordedItems(machine, record)) {
        return false;
    }
    TakenBack wiring = TakeBackWiring(machine, record, redirect);
    if (takenBack) {
        *takenBack = std::move(wiring.pieces);
    }
    return wiring.complete && NoRecord(machine, record.name);
}

// Plays the journal; `done` is false when a step failed (the journal is then
// played again at the next boot).
std::string Play(MachineCore& machine, const Played& played, bool& done) {
    const std::string name = ToUtf8(played.package);
    if (!played.install) {
        // Without its record on the device the removal had finished.
        if (played.record && LoadPackageRecord(machine, played.package) &&
            !HoldsRecord(machine, *played.record)) {
            done = true;
            return "the removal of " + name + " names another record; dropped";
        }
        done = !played.record || !HoldsRecord(machine, *played.record) ||
               TakeAway(machine, *played.record, played.redirect);
        return "the removal of " + name + " completed";
    }
    done = true;
    if (played.committed && !HoldsRecord(machine, *played.record)) {
        return "the install of " + name + " names another record; dropped";
    }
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
    const std::optional<std::u16string> redirect = RedirectInto(machine, record);
    if (!journal.Remove(record, redirect)) {
        journal.Finish();
        return false;
    }
    return RemoveJournaledPackage(machine, journal, record, redirect, nullptr);
}

bool RemoveJournaledPackage(MachineCore& machine, InstallJournal& journal,
                            const PackageRecord& record,
                            const std::optional<std::u16string>& redirect,
                            std::vector<std::u16string>* takenBack) {
    if (!TakeAway(machine, record, redirect, takenBack)) {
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
    // Whatever is not a folder is looked at: a pipe or a link in a journal's
    // place is dropped as unreadable, never followed or waited on.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code unknown;
        if (!entry.is_directory(unknown) || entry.is_symlink(unknown)) {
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
