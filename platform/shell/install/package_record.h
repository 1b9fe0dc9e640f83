// What the installer keeps of an installed package, so that Remove Programs
// can take it away again: one text file a package in the installer's folder
// (\Windows\AppMgr), written whole or not at all. The text form is read by a
// pure function, which trusts no path it finds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/sha256.h"
#include "shell/install/setup_description.h"

namespace device {

class MachineCore;

struct PackageRecord {
    struct Value {
        RegistryRoot root = RegistryRoot::LocalMachine;
        std::u16string key;
        std::u16string name;
        bool operator==(const Value&) const = default;
    };
    std::u16string name;  // the application name
    std::u16string install_dir;
    std::u16string setup_library;         // the installer's copy, or empty
    std::vector<std::u16string> folders;  // made by the install, in order
    std::vector<std::u16string> files;
    std::vector<std::u16string> shortcuts;
    std::vector<Value> values;
    // The digest of every file the install placed (its files, shortcuts and
    // setup library): the kernel maps a module only when its bytes match.
    // Records written before digests were kept have none.
    struct Placed {
        std::u16string path;
        Sha256Digest sha256{};
        bool operator==(const Placed&) const = default;
    };
    std::vector<Placed> digests;

    bool operator==(const PackageRecord&) const = default;
};

// The installer's folder, and the key it keeps each application's install
// folder under (HKLM\Software\Apps\NAME).
inline constexpr std::u16string_view kInstallerFolder = u"\\Windows\\AppMgr";
inline constexpr std::u16string_view kAppsKey = u"Software\\Apps";

std::string FormatPackageRecord(const PackageRecord& record);
// Nothing for text that is no record or names a path outside the device.
std::optional<PackageRecord> ParsePackageRecord(std::string_view text);
// The tab-separated fields of one line of a record or a journal.
std::vector<std::string_view> SplitTabs(std::string_view line);

// The records on the device.
std::u16string PackageRecordPath(std::u16string_view name);
std::optional<PackageRecord> LoadPackageRecord(MachineCore& machine, std::u16string_view name);
bool SavePackageRecord(MachineCore& machine, const PackageRecord& record);
bool DeletePackageRecord(MachineCore& machine, std::u16string_view name);
// The names of the installed packages, sorted.
std::vector<std::u16string> InstalledPackages(MachineCore& machine);
// The digest an installed package's record keeps for the file at `path`;
// nothing when no record lists one.
std::optional<Sha256Digest> RecordedDigest(MachineCore& machine, std::u16string_view path);

// Writes `data` to the device file at `path` (whose folder must exist):
// the new file appears whole or not at all. An error code of the file API.
DWORD WriteDeviceFile(MachineCore& machine, std::u16string_view path, std::string_view data);
std::optional<std::string> ReadDeviceFile(MachineCore& machine, std::u16string_view path);

}  // namespace device
