/*
 * Installs a package from a cabinet and removes installed packages. Installation::Run reads the
 * cabinet and its _setup.xml description, refuses anything inconsistent, reserved, owned by
 * another package or too large, and asks the owner about replacing. Install then makes every
 * change through an InstallTransaction, runs the setup library's hooks, saves the package record
 * and commits. Every failure goes through Fail, which rolls back and tells the owner.
 * UninstallPackage journals the whole removal before Uninstall_Init runs. StartInstaller and
 * StartUninstaller run these on built-in programs, and installing is refused while the power-on
 * lock gives a reason.
 */
#include "shell/install/installer.h"

#include <mutex>
#include <set>
#include <string>

#include "base/letter_case.h"
#include "base/utf.h"
#include "ce_setup.h"
#include "kernel/current.h"
#include "kernel/machine_core.h"
#include "shell/install/cabinet.h"
#include "shell/install/install_journal.h"
#include "shell/install/install_transaction.h"
#include "shell/install/package_record.h"
#include "shell/install/package_wiring.h"
#include "shell/install/reserved_items.h"
#include "shell/install/setup_description.h"
#include "shell/shortcut.h"
#include "store/device_path.h"
#include "windows.h"

namespace device {

namespace {

// The description must be present inside the cabinet under exactly this name, or Run refuses the
// cabinet.
constexpr char kDescriptionName[] = "_setup.xml";
constexpr std::u16string_view kRemoveCaption = u"Remove Programs";

// No escaping is done: a quote inside `text` is copied as is.
std::u16string Quoted(std::u16string_view text) {
    return u"\"" + std::u16string(text) + u"\"";
}

// A modal box with only OK; the calling thread waits until it is dismissed.
void Tell(std::u16string_view text, std::u16string_view caption) {
    MessageBoxW(nullptr, std::u16string(text).c_str(), std::u16string(caption).c_str(),
                MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
}

// Any answer other than Yes counts as no.
bool Ask(std::u16string_view text, std::u16string_view caption) {
    return MessageBoxW(nullptr, std::u16string(text).c_str(), std::u16string(caption).c_str(),
                       MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND) == IDYES;
}

// A package's setup library, loaded into the running process for as long as
// this lives. Loading and freeing go to the kernel directly: the library may
// have to go while a reboot unwinds the thread, when the API refuses calls.
class SetupLibrary {
  public:
    explicit SetupLibrary(MachineCore& machine) : machine_(machine) {}
    SetupLibrary(const SetupLibrary&) = delete;
    SetupLibrary& operator=(const SetupLibrary&) = delete;
    // Frees only what a Load actually loaded.
    ~SetupLibrary() {
        if (instance_) {
            machine_.kernel().FreeLibraryOf(*CurrentProcess(), instance_);
        }
    }

    // False when the library does not load or lacks one of the four hooks.
    // `placed` is the digest of the bytes an install has just placed there.
    bool Load(std::u16string_view path, const std::optional<Sha256Digest>& placed = std::nullopt) {
        DWORD error = ERROR_SUCCESS;
        // The error code filled in here is never read; a failed load shows only as a null
        // instance.
        instance_ = machine_.kernel().LoadLibraryInto(*CurrentProcess(), path, error, placed);
        if (!instance_) {
            return false;
        }
        std::shared_ptr<Module> module;
        {
            // The lookup holds the kernel mutex; the shared_ptr keeps the module alive while its
            // symbols are read outside the lock.
            std::lock_guard lock(machine_.kernel().Mutex());
            module = machine_.kernel().FindModule(instance_);
        }
        install_init = reinterpret_cast<pfnInstall_Init>(module->Symbol("Install_Init"));
        install_exit = reinterpret_cast<pfnInstall_Exit>(module->Symbol("Install_Exit"));
        uninstall_init = reinterpret_cast<pfnUninstall_Init>(module->Symbol("Uninstall_Init"));
        uninstall_exit = reinterpret_cast<pfnUninstall_Exit>(module->Symbol("Uninstall_Exit"));
        // A library that loads but lacks a hook keeps instance_, so the destructor still frees it,
        // while Loaded reports false.
        return install_init && install_exit && uninstall_init && uninstall_exit;
    }
    bool Loaded() const {
        return instance_ != nullptr && install_init && install_exit && uninstall_init &&
               uninstall_exit;
    }

    // Public so callers call the hooks directly; they must check Loaded first.
    pfnInstall_Init install_init = nullptr;
    pfnInstall_Exit install_exit = nullptr;
    pfnUninstall_Init uninstall_init = nullptr;
    pfnUninstall_Exit uninstall_exit = nullptr;

  private:
    MachineCore& machine_;
    // Null until a Load succeeds.
    HINSTANCE instance_ = nullptr;
};

// For "Game" the result is kAppsKey + "\\Game", the key that gets Instl and InstlDir and is
// deleted on full removal.
std::u16string AppKey(std::u16string_view name) {
    return std::u16string(kAppsKey) + u"\\" + std::u16string(name);
}

// Depends only on the package name, e.g. "Game" gives kInstallerFolder + "\\Game.dll". This path
// goes into the record, so UninstallPackage can load the library after the cabinet is gone.
std::u16string SetupLibraryPath(std::u16string_view name) {
    return std::u16string(kInstallerFolder) + u"\\" + std::u16string(name) + u".dll";
}

// "\\Apps\\Game\\a.exe" gives "\\Apps\\Game". A path with no backslash makes rfind return npos, so
// the whole path is returned.
std::u16string ParentOf(std::u16string_view path) {
    return std::u16string(path.substr(0, path.rfind(u'\\')));
}

// What is wrong with a description against its cabinet, or empty.
std::u16string CheckAgainstCabinet(const SetupDescription& description, const Cabinet& cabinet) {
    auto missing = [&](const std::string& source) {
        return u"The install description names the file " + Quoted(FromUtf8(source)) +
               u", which the cabinet does not hold.";
    };
    // Under the store's fold of letter case, since the store would write two
    // targets it takes for one to the same file.
    std::set<std::u16string> targets;
    // Only the first problem found is reported.
    for (const SetupDescription::File& file : description.files) {
        if (!cabinet.Find(file.source)) {
            return missing(file.source);
        }
        // insert's second is false when the folded target is already in the set.
        if (!targets.insert(FoldCase(file.target)).second) {
            return u"The install description places two files at " + Quoted(file.target) + u".";
        }
    }
    // Shortcuts share the set with files, so a shortcut at a file's target is refused too.
    for (const SetupDescription::Shortcut& shortcut : description.shortcuts) {
        if (!targets.insert(FoldCase(shortcut.path)).second) {
            return u"The install description places two files at " + Quoted(shortcut.path) + u".";
        }
    }
    if (!description.setup_library.empty() && !cabinet.Find(description.setup_library)) {
        return missing(description.setup_library);
    }
    return {};
}

// A file another installed package placed is that package's to remove: a
// package that would place one there too is refused, so that no removal
// takes away what another install made. Empty when none is in the way.
std::u16string CheckAgainstOthers(MachineCore& machine, const SetupDescription& description) {
    // A record under this package's own name is skipped, because replacing it is handled through
    // the previous record in Run.
    for (const std::u16string& other : InstalledPackages(machine)) {
        if (SameName(other, description.app_name)) {
            continue;
        }
        const std::optional<PackageRecord> record = LoadPackageRecord(machine, other);
        // A package whose record cannot be loaded blocks nothing.
        if (!record) {
            continue;
        }
        auto owned = [&](std::u16string_view path) {
            for (const auto* list : {&record->files, &record->shortcuts}) {
                for (const std::u16string& theirs : *list) {
                    if (SameName(theirs, path)) {
                        return true;
                    }
                }
            }
            return false;
        };
        // The first clash with any package ends the check, so only one owner is named.
        std::vector<std::u16string> paths;
        for (const SetupDescription::File& file : description.files) {
            paths.push_back(file.target);
        }
        for (const SetupDescription::Shortcut& shortcut : description.shortcuts) {
            paths.push_back(shortcut.path);
        }
        for (const std::u16string& path : paths) {
            if (owned(path)) {
                return Quoted(description.app_name) + u" cannot be installed: " + Quoted(path) +
                       u" belongs to " + Quoted(other) + u". Remove " + Quoted(other) + u" first.";
            }
        }
    }
    return {};
}

// What no cabinet may touch (reserved_items.h), or empty.
std::u16string CheckReservedItems(const SetupDescription& description) {
    // Folders, files and shortcuts are checked with IsInstallerItem; registry values are checked
    // with IsGuardedValue.
    auto reserved = [](std::u16string_view path) {
        return Quoted(path) + u" belongs to the device and cannot be installed over.";
    };
    for (const std::u16string& folder : description.folders) {
        if (IsInstallerItem(folder)) {
            return reserved(folder);
        }
    }
    for (const SetupDescription::File& file : description.files) {
        if (IsInstallerItem(file.target)) {
            return reserved(file.target);
        }
    }
    for (const SetupDescription::Shortcut& shortcut : description.shortcuts) {
        if (IsInstallerItem(shortcut.path)) {
            return reserved(shortcut.path);
        }
    }
    for (const SetupDescription::Value& value : description.values) {
        if (IsGuardedValue(value.root, value.key, value.name)) {
            return u"The registry value " + Quoted(value.key + u"\\" + value.name) +
                   u" guards the device's password and cannot be set by an installation.";
        }
    }
    return {};
}

// Makes `folder` and every missing folder above it.
DWORD MakeFolders(InstallTransaction& transaction, std::u16string_view folder) {
    // Trace for "\\A\\B": the search from 1 finds 2, so "\\A" is made; the next search finds npos,
    // so "\\A\\B" is made and returned. Starting at 1 skips a leading backslash, so no empty
    // prefix is ever made. Folders that already exist succeed unrecorded.
    for (size_t end = folder.find(u'\\', 1);; end = folder.find(u'\\', end + 1)) {
        const DWORD error = transaction.MakeFolder(folder.substr(0, end));
        if (error != ERROR_SUCCESS || end == std::u16string_view::npos) {
            return error;
        }
    }
}

RegistryValue NumberValue(std::u16string name, DWORD number) {
    // REG_DWORD data is the four bytes of `number` in host order, e.g. 1 gives 01 00 00 00 on a
    // little-endian host.
    RegistryValue value{std::move(name), REG_DWORD, {}};
    const auto* bytes = reinterpret_cast<const BYTE*>(&number);
    value.data.assign(bytes, bytes + sizeof number);
    return value;
}

// Paths are compared with SameName, as in CheckAgainstOthers.
bool Listed(const std::vector<std::u16string>& list, std::u16string_view path) {
    for (const std::u16string& other : list) {
        if (SameName(other, path)) {
            return true;
        }
    }
    return false;
}

// A value matches on root, key and name; its data plays no part.
bool Listed(const std::vector<PackageRecord::Value>& list, const PackageRecord::Value& value) {
    for (const PackageRecord::Value& other : list) {
        if (other.root == value.root && SameName(other.key, value.key) &&
            SameName(other.name, value.name)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Removes what `record` lists except what `keep` also lists. When replacing, `keep` is the new
// record; an empty keep.name means full removal, which also drops the app key and the setup
// library. True only when every item is gone, and an item already missing counts as gone.
bool RemoveRecordedItems(MachineCore& machine, const PackageRecord& record,
                         const PackageRecord& keep) {
    ObjectStore& store = machine.store();
    bool removed = true;
    // removed only ever turns false; the loops go on after a failure, so as much as possible is
    // removed.
    auto gone = [&removed](DWORD error) {
        removed = removed && (error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND ||
                              error == ERROR_PATH_NOT_FOUND);
    };
    for (const std::u16string& file : record.files) {
        if (!Listed(keep.files, file)) {
            gone(store.Delete(file));
        }
    }
    for (const std::u16string& shortcut : record.shortcuts) {
        if (!Listed(keep.shortcuts, shortcut)) {
            gone(store.Delete(shortcut));
        }
    }
    for (const PackageRecord::Value& value : record.values) {
        if (!Listed(keep.values, value)) {
            // DeleteRegistryValue comes before && so it runs even after an earlier failure.
            removed = DeleteRegistryValue(machine, value.root, value.key, value.name) && removed;
        }
    }
    // Innermost first; a folder that still holds something stays.
    for (auto folder = record.folders.rbegin(); folder != record.folders.rend(); ++folder) {
        if (!Listed(keep.folders, *folder)) {
            const DWORD error = store.RemoveFolder(*folder);
            // ERROR_DIR_NOT_EMPTY counts as success, so a folder still holding other files stays
            // without failing the removal.
            gone(error == ERROR_DIR_NOT_EMPTY ? ERROR_SUCCESS : error);
        }
    }
    if (keep.name.empty()) {
        const LONG key =
            machine.registry().DeleteKey(HKEY_LOCAL_MACHINE, AppKey(record.name).c_str());
        // Registry codes are mapped onto file codes so that `gone` can judge them: success or not
        // found is fine, and anything else is a failure.
        gone(key == ERROR_SUCCESS || key == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS
                                                                 : ERROR_ACCESS_DENIED);
        // The setup library file is deleted only on full removal.
        if (!record.setup_library.empty()) {
            gone(store.Delete(record.setup_library));
        }
    }
    return removed;
}

namespace {

class Installation {
  public:
    // Message boxes use the cabinet's file name as their caption.
    Installation(MachineCore& machine, std::u16string_view cabinet)
        : machine_(machine),
          cabinetPath_(cabinet),
          caption_(FileNameOf(cabinet)),
          transaction_(machine),
          library_(machine) {}

    // Checks run before any change, so every early refusal leaves the device untouched. The order
    // matters: CheckAgainstCabinet must pass before FitsInStore and Install dereference
    // cabinet.Find results.
    DWORD Run() {
        // The cabinet is read whole: one larger than anything the installer
        // unpacks is refused before a byte of it is read.
        const std::optional<std::filesystem::path> host = machine_.ResolveFile(cabinetPath_);
        std::error_code unknown;
        // std::filesystem::file_size reports -1 on error, so `!unknown` keeps a size it could not
        // read from refusing the cabinet. A path with no host file skips the check, and the read
        // below decides.
        if (host && std::filesystem::file_size(*host, unknown) > kMaxCabinetContents && !unknown) {
            return Fail(u"The file " + Quoted(cabinetPath_) +
                        u" is too large to be an installation file (the installer takes at "
                        u"most " +
                        FromUtf8(std::to_string(kMaxCabinetContents >> 20)) + u" MB).");
        }
        const std::optional<std::string> bytes = ReadDeviceFile(machine_, cabinetPath_);
        if (!bytes) {
            return Fail(u"The file " + Quoted(cabinetPath_) + u" cannot be read.");
        }
        const Cabinet cabinet = ReadCabinet(*bytes);
        if (!cabinet.ok()) {
            return Fail(Quoted(caption_) + u" is not a valid installation file: " +
                        FromUtf8(cabinet.error) + u".");
        }
        const CabinetFile* xml = cabinet.Find(kDescriptionName);
        if (!xml) {
            return Fail(Quoted(caption_) + u" holds no install description (_setup.xml).");
        }
        const ParsedDescription parsed = ParseSetupDescription(xml->data);
        if (!parsed.ok()) {
            return Fail(u"The install description of " + Quoted(caption_) + u" cannot be used: " +
                        FromUtf8(parsed.error) + u".");
        }
        const SetupDescription& description = parsed.description;
        // Messages from here on can name the package; earlier ones use the caption.
        name_ = description.app_name;
        // Warnings are only logged; they do not stop the install.
        for (const std::string& warning : description.warnings) {
            machine_.Log("install: warning: " + ToUtf8(cabinetPath_) + ": " + warning);
        }
        if (std::u16string problem = CheckAgainstCabinet(description, cabinet); !problem.empty()) {
            return Fail(problem);
        }
        if (std::u16string problem = CheckReservedItems(description); !problem.empty()) {
            return Fail(problem);
        }
        if (std::u16string problem = CheckAgainstOthers(machine_, description); !problem.empty()) {
            return Fail(problem);
        }
        if (!FitsInStore(description, cabinet)) {
            return Fail(u"There is not enough storage memory to install " + Quoted(name_) +
                        u". Remove programs or files and try again.");
        }
        std::optional<PackageRecord> previous = LoadPackageRecord(machine_, name_);
        if (previous && !Ask(Quoted(name_) + u" is already installed. Replace it?", caption_)) {
            machine_.Log("install: " + ToUtf8(name_) + " kept as it was");
            // Returns 1 without Fail: nothing has changed, and the owner chose this, so no box is
            // shown.
            return 1;
        }
        if (!MayReplaceForeignFiles(description, previous)) {
            machine_.Log("install: " + ToUtf8(name_) +
                         " not installed: the owner kept the files it would replace");
            return 1;
        }
        return Install(description, cabinet, previous);
    }

  private:
    // Safe to call before Begin: with no changes, the rollback undoes nothing. Returns 1 so that
    // callers can `return Fail(...)`.
    DWORD Fail(std::u16string text) {
        transaction_.Rollback();
        machine_.Log("install failed: " + ToUtf8(cabinetPath_) + ": " + ToUtf8(text));
        Tell(text, caption_);
        return 1;
    }

    // Counts only the cabinet bytes of files and the setup library against Room. Shortcuts and
    // registry values are not counted, and replaced files are not credited.
    bool FitsInStore(const SetupDescription& description, const Cabinet& cabinet) const {
        uint64_t needed = 0;
        for (const SetupDescription::File& file : description.files) {
            needed += cabinet.Find(file.source)->data.size();
        }
        if (!description.setup_library.empty()) {
            needed += cabinet.Find(description.setup_library)->data.size();
        }
        return needed <= machine_.store().Room();
    }

    // A file already on the device that no record of this package lists is
    // the owner's (a template, a shortcut of their own): it is replaced only
    // when the owner says so, and the question's default is no.
    bool MayReplaceForeignFiles(const SetupDescription& description,
                                const std::optional<PackageRecord>& previous) {
        std::vector<std::u16string> foreign;
        auto check = [&](const std::u16string& path) {
            // A read-only file is never replaced (the install then fails):
            // no question whose yes could not be kept.
            DWORD attributes = 0;
            // A missing path needs no question, and a read-only one is left for PlaceFile to
            // refuse.
            if (machine_.store().GetAttributes(path, attributes) != ERROR_SUCCESS ||
                (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
                return;
            }
            // A path the previous record lists belongs to this package, so replacing it is not
            // asked about.
            if (previous && (Listed(previous->files, path) || Listed(previous->shortcuts, path))) {
                return;
            }
            foreign.push_back(path);
        };
        for (const SetupDescription::File& file : description.files) {
            check(file.target);
        }
        for (const SetupDescription::Shortcut& shortcut : description.shortcuts) {
            check(shortcut.path);
        }
        if (foreign.empty()) {
            return true;
        }
        std::u16string text = Quoted(name_) + u" would replace files it did not install:";
        for (const std::u16string& path : foreign) {
            text += u"\n- " + path;
        }
        text += u"\nReplace them?";
        return MessageBoxW(nullptr, text.c_str(), caption_.c_str(),
                           MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SETFOREGROUND) == IDYES;
    }

    // Rolls back through Fail, like every other failure in Install.
    DWORD CannotWrite(std::u16string_view path) {
        return Fail(Quoted(name_) + u" could not be installed: " + Quoted(path) +
                    u" cannot be written.");
    }

    DWORD Install(const SetupDescription& description, const Cabinet& cabinet,
                  const std::optional<PackageRecord>& previous) {
        PackageRecord record;
        record.name = name_;
        record.install_dir = description.install_dir;
        // Begin comes before the first change so that every change is journaled.
        transaction_.Begin(name_);
        // The setup library is placed in kInstallerFolder, so that folder comes first.
        if (MakeFolders(transaction_, kInstallerFolder) != ERROR_SUCCESS) {
            return CannotWrite(kInstallerFolder);
        }
        if (!description.setup_library.empty()) {
            record.setup_library = SetupLibraryPath(name_);
            const std::string& data = cabinet.Find(description.setup_library)->data;
            if (transaction_.PlaceFile(record.setup_library, data) != ERROR_SUCCESS) {
                return CannotWrite(record.setup_library);
            }
            record.digests.push_back({record.setup_library, Sha256(data)});
            // The hooks must load from the copy just placed, not from the cabinet.
            if (!library_.Load(record.setup_library, record.digests.back().sha256)) {
                return Fail(u"The setup library of " + Quoted(name_) +
                            u" cannot be used: it lacks the install hooks.");
            }
            const std::u16string folder = description.install_dir;
            // The arguments are the Windows CE Install_Init ones: no parent window, first call,
            // whether the package was already installed, and the install folder. Anything other
            // than continue cancels the install.
            if (library_.install_init(nullptr, TRUE, previous ? TRUE : FALSE, folder.c_str()) !=
                codeINSTALL_INIT_CONTINUE) {
                return Fail(u"The installation of " + Quoted(name_) + u" was cancelled.");
            }
        }
        for (const std::u16string& folder : description.folders) {
            if (MakeFolders(transaction_, folder) != ERROR_SUCCESS) {
                return CannotWrite(folder);
            }
            // A folder is recorded only after it and its parents exist; the parents themselves are
            // not recorded.
            record.folders.push_back(folder);
        }
        for (const SetupDescription::File& file : description.files) {
            const std::string& data = cabinet.Find(file.source)->data;
            if (MakeFolders(transaction_, ParentOf(file.target)) != ERROR_SUCCESS ||
                transaction_.PlaceFile(file.target, data) != ERROR_SUCCESS) {
                return CannotWrite(file.target);
            }
            record.files.push_back(file.target);
            record.digests.push_back({file.target, Sha256(data)});
        }
        for (const SetupDescription::Shortcut& shortcut : description.shortcuts) {
            // A shortcut's bytes are generated from its target, not taken from the cabinet.
            const std::string data = Shortcut::ForProgram(shortcut.target);
            if (MakeFolders(transaction_, ParentOf(shortcut.path)) != ERROR_SUCCESS ||
                transaction_.PlaceFile(shortcut.path, data) != ERROR_SUCCESS) {
                return CannotWrite(shortcut.path);
            }
            record.shortcuts.push_back(shortcut.path);
            record.digests.push_back({shortcut.path, Sha256(data)});
        }
        for (const SetupDescription::Value& value : description.values) {
            RegistryValue data{value.name, value.type, {value.data.begin(), value.data.end()}};
            if (transaction_.SetValue(value.root, value.key, data) != ERROR_SUCCESS) {
                return Fail(Quoted(name_) + u" could not be installed: the registry refused " +
                            Quoted(value.key) + u".");
            }
            // The record names the value but keeps none of its data.
            record.values.push_back({value.root, value.key, value.name});
        }
        // The app key values and then the record come last; SaveRecord is the point after which
        // the install is not rolled back.
        if (transaction_.SetValue(RegistryRoot::LocalMachine, AppKey(name_),
                                  NumberValue(u"Instl", 1)) != ERROR_SUCCESS ||
            transaction_.SetValue(RegistryRoot::LocalMachine, AppKey(name_),
                                  TextValue(u"InstlDir", description.install_dir)) !=
                ERROR_SUCCESS ||
            !transaction_.SaveRecord(record, previous)) {
            return Fail(Quoted(name_) +
                        u" could not be installed: the installer cannot keep "
                        u"its record.");
        }
        // From here the install stands: backups of replaced files are deleted and a later failure
        // no longer rolls anything back.
        transaction_.Commit();
        if (previous) {
            // Takes away what the previous version had and the new record lacks; a failure keeps
            // the journal for the next boot.
            if (!RemoveRecordedItems(machine_, *previous, record)) {
                transaction_.Unfinished();
            }
        }
        transaction_.Finish();
        machine_.Log("install: " + ToUtf8(name_) + " installed from " + ToUtf8(cabinetPath_));
        // Before the hooks: a restart Install_Exit asks for never comes back
        // to this thread.
        DeleteInstalledCabinet();
        if (library_.Loaded()) {
            const std::u16string folder = description.install_dir;
            // The Windows CE Install_Exit arguments: no parent window, the install folder and zero
            // counts. The uninstall result asks for the package to be removed again.
            if (library_.install_exit(nullptr, folder.c_str(), 0, 0, 0, 0, 0) ==
                codeINSTALL_EXIT_UNINSTALL) {
                if (!RemovePackage(machine_, record)) {
                    machine_.Log("install: " + ToUtf8(name_) +
                                 " not taken back: its removal failed");
                    // The install stood but is reported as failed.
                    return 1;
                }
                machine_.Log("install: " + ToUtf8(name_) + " taken back by its setup library");
                Tell(u"The setup of " + Quoted(name_) + u" took the installation back.", caption_);
                return 1;
            }
        }
        return 0;
    }

    // As the platform's installer does, a cabinet that installed is deleted,
    // unless it is marked read-only (kept to be installed again).
    void DeleteInstalledCabinet() {
        ObjectStore& store = machine_.store();
        const std::string path = ToUtf8(cabinetPath_);
        DWORD attributes = 0;
        // A cabinet whose attributes cannot be read is kept too.
        if (store.GetAttributes(cabinetPath_, attributes) != ERROR_SUCCESS ||
            (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            machine_.Log("install: " + path + " kept");
            return;
        }
        const DWORD error = store.Delete(cabinetPath_);
        machine_.Log(error == ERROR_SUCCESS
                         ? "install: " + path + " deleted"
                         : "install: " + path + " not deleted: error " + std::to_string(error));
    }

    MachineCore& machine_;
    std::u16string cabinetPath_;
    std::u16string caption_;
    std::u16string name_;
    // Declared before the library: a failed install's files go only after
    // the library that came with them is unloaded.
    InstallTransaction transaction_;
    // Declared after transaction_, so it is destroyed first when the Installation goes.
    SetupLibrary library_;
};

}  // namespace

DWORD InstallCabinet(MachineCore& machine, std::u16string_view cabinet) {
    // The temporary Installation is destroyed when this statement ends: the library is unloaded,
    // then the transaction rolls back anything not committed.
    return Installation(machine, cabinet).Run();
}

DWORD UninstallPackage(MachineCore& machine, std::u16string_view name) {
    std::optional<PackageRecord> record = LoadPackageRecord(machine, name);
    if (!record) {
        machine.Log("uninstall failed: " + ToUtf8(name) + " is not installed");
        Tell(Quoted(name) + u" is not installed.", kRemoveCaption);
        return 1;
    }
    SetupLibrary library(machine);
    // hookless only when a library is recorded and fails to load; a package with no setup library
    // is not hookless and simply runs no hooks.
    const bool hookless = !record->setup_library.empty() && !library.Load(record->setup_library);
    if (hookless) {
        // A package whose setup library is gone can still be removed.
        machine.Log("uninstall: the setup library of " + ToUtf8(name) + " is unusable");
    }
    // The removal is journaled before any hook runs: Uninstall_Init takes
    // away what protects the device, so from then on only the package's
    // whole removal (at the next boot, if need be) leaves it consistent.
    InstallJournal journal(machine);
    journal.Begin(InstallJournal::Kind::Removal, record->name);
    // The same redirect is journaled and then passed to the removal, so both work from one value.
    const std::optional<std::u16string> redirect = RedirectInto(machine, *record);
    if (!journal.Remove(*record, redirect)) {
        // Nothing has been removed yet, so the journal is ended and the package stays.
        journal.Finish();
        machine.Log("uninstall failed: " + ToUtf8(name) + ": the journal cannot be written");
        Tell(Quoted(name) + u" could not be removed: the storage memory cannot be written.",
             kRemoveCaption);
        return 1;
    }
    const std::u16string folder = record->install_dir;
    if (library.Loaded() &&
        library.uninstall_init(nullptr, folder.c_str()) != codeUNINSTALL_INIT_CONTINUE) {
        // No hook has changed anything yet, so ending the journal leaves the package installed.
        journal.Finish();
        machine.Log("uninstall: " + ToUtf8(name) + " kept: its setup library said no");
        return 1;
    }
    std::vector<std::u16string> takenBack;
    // takenBack receives descriptions of what the device took back, for the message below.
    if (!RemoveJournaledPackage(machine, journal, *record, redirect, &takenBack)) {
        machine.Log("uninstall failed: " + ToUtf8(name) + ": the store cannot be written");
        Tell(Quoted(name) + u" could not be removed: the storage memory cannot be written.",
             kRemoveCaption);
        return 1;
    }
    machine.Log("uninstall: " + ToUtf8(name) + " removed");
    // The owner is told only about a missing setup library or items that were taken back; a plain
    // removal shows nothing.
    if (hookless || !takenBack.empty()) {
        std::u16string text = Quoted(name) + u" was removed";
        if (hookless) {
            text +=
                u", but its setup library could not be used, so its own removal steps "
                u"did not run";
        }
        text += u".";
        if (!takenBack.empty()) {
            text += u" The device took back what still pointed at its files:";
            for (const std::u16string& piece : takenBack) {
                text += u"\n- " + piece;
            }
        }
        Tell(text, kRemoveCaption);
    }
    // Uninstall_Exit runs only after the removal and any message.
    if (library.Loaded()) {
        library.uninstall_exit(nullptr);
    }
    return 0;
}

Kernel::StartResult StartInstaller(MachineCore& machine, std::u16string_view cabinet) {
    // A locked device takes nothing: whatever hands it a cabinet (a drop,
    // the host, a program of its own), nothing of it is read or run.
    std::string locked;
    {
        // The lock's reason is read under the kernel mutex; an empty reason means the device is
        // unlocked.
        std::lock_guard lock(machine.kernel().Mutex());
        locked = machine.powerOnLock().Why();
    }
    if (!locked.empty()) {
        machine.Log("install: refused: " + locked);
        return {nullptr, nullptr, ERROR_ACCESS_DENIED};
    }
    std::u16string path(cabinet);
    // The lambda keeps its own copy of the path, because the view passed in need not outlive this
    // call; `machine` is held by reference.
    return machine.kernel().StartBuiltin(kInstallerProgram, Quoted(path), [&machine, path] {
        return InstallCabinet(machine, path);
    });
}

Kernel::StartResult StartUninstaller(MachineCore& machine, std::u16string_view name) {
    std::u16string package(name);
    // Like the installer, the package name is copied into the lambda for the program's thread.
    return machine.kernel().StartBuiltin(kUninstallerProgram, Quoted(package), [&machine, package] {
        return UninstallPackage(machine, package);
    });
}

}  // namespace device
