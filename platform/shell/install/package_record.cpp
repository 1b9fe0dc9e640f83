#include "shell/install/package_record.h"

#include <stdio.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "kernel/machine.h"
#include "store/utf8.h"

namespace device {

namespace {

constexpr std::u16string_view kRecordExtension = u".rec";

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};

}  // namespace

std::string FormatPackageRecord(const PackageRecord& record) {
    std::string text = "package\t" + ToUtf8(record.name) + "\n";
    text += "installdir\t" + ToUtf8(record.install_dir) + "\n";
    if (!record.setup_library.empty()) {
        text += "setup\t" + ToUtf8(record.setup_library) + "\n";
    }
    for (const std::u16string& folder : record.folders) {
        text += "folder\t" + ToUtf8(folder) + "\n";
    }
    for (const std::u16string& file : record.files) {
        text += "file\t" + ToUtf8(file) + "\n";
    }
    for (const std::u16string& shortcut : record.shortcuts) {
        text += "shortcut\t" + ToUtf8(shortcut) + "\n";
    }
    for (const PackageRecord::Value& value : record.values) {
        text += std::string("value\t") +
                (value.root == RegistryRoot::CurrentUser ? "HKCU" : "HKLM") + "\t" +
                ToUtf8(value.key) + "\t" + ToUtf8(value.name) + "\n";
    }
    return text;
}

std::optional<PackageRecord> ParsePackageRecord(std::string_view text) {
    PackageRecord record;
    bool named = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::vector<std::string_view> fields = SplitTabs(line);
        const std::string_view kind = fields[0];
        if (kind == "package" && fields.size() == 2 && !named) {
            record.name = FromUtf8(fields[1]);
            named = !record.name.empty();
            continue;
        }
        if (kind == "value" && fields.size() == 4 && (fields[1] == "HKLM" || fields[1] == "HKCU")) {
            record.values.push_back(
                {fields[1] == "HKCU" ? RegistryRoot::CurrentUser : RegistryRoot::LocalMachine,
                 FromUtf8(fields[2]), FromUtf8(fields[3])});
            continue;
        }
        if (fields.size() != 2) {
            return std::nullopt;
        }
        std::u16string path = FromUtf8(fields[1]);
        if (kind == "installdir" && (path.empty() || IsSafeDevicePath(path))) {
            record.install_dir = std::move(path);
            continue;
        }
        if (!IsSafeDevicePath(path)) {
            return std::nullopt;
        }
        if (kind == "setup") {
            record.setup_library = std::move(path);
        } else if (kind == "folder") {
            record.folders.push_back(std::move(path));
        } else if (kind == "file") {
            record.files.push_back(std::move(path));
        } else if (kind == "shortcut") {
            record.shortcuts.push_back(std::move(path));
        } else {
            return std::nullopt;
        }
    }
    if (!named) {
        return std::nullopt;
    }
    return record;
}

std::u16string PackageRecordPath(std::u16string_view name) {
    return std::u16string(kInstallerFolder) + u"\\" + std::u16string(name) +
           std::u16string(kRecordExtension);
}

std::optional<std::string> ReadDeviceFile(Machine& machine, std::u16string_view path) {
    std::unique_ptr<FILE, FileCloser> file(machine.store().Open(path, u"rb"));
    if (!file) {
        return std::nullopt;
    }
    std::string data;
    char buffer[1 << 14];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        data.append(buffer, got);
    }
    if (ferror(file.get())) {
        return std::nullopt;
    }
    return data;
}

DWORD WriteDeviceFile(Machine& machine, std::u16string_view path, std::string_view data) {
    std::filesystem::path host;
    bool exists = false;
    if (const DWORD error = machine.store().HostPath(path, host, &exists); error != ERROR_SUCCESS) {
        return error;
    }
    DWORD attributes = 0;
    if (exists && machine.store().GetAttributes(path, attributes) == ERROR_SUCCESS &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        return ERROR_ACCESS_DENIED;
    }
    // Written beside the target under a name no device path can have, then
    // renamed over it.
    std::filesystem::path temporary = host;
    temporary += ".~writing";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(data.data(), std::streamsize(data.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return ERROR_DISK_FULL;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, host, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return ERROR_ACCESS_DENIED;
    }
    return ERROR_SUCCESS;
}

std::optional<PackageRecord> LoadPackageRecord(Machine& machine, std::u16string_view name) {
    const std::optional<std::string> text = ReadDeviceFile(machine, PackageRecordPath(name));
    if (!text) {
        return std::nullopt;
    }
    return ParsePackageRecord(*text);
}

bool SavePackageRecord(Machine& machine, const PackageRecord& record) {
    const DWORD made = machine.store().CreateFolder(kInstallerFolder);
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS) {
        return false;
    }
    return WriteDeviceFile(machine, PackageRecordPath(record.name), FormatPackageRecord(record)) ==
           ERROR_SUCCESS;
}

bool DeletePackageRecord(Machine& machine, std::u16string_view name) {
    return machine.store().Delete(PackageRecordPath(name)) == ERROR_SUCCESS;
}

std::vector<std::u16string> InstalledPackages(Machine& machine) {
    std::vector<std::u16string> names;
    const std::u16string pattern =
        std::u16string(kInstallerFolder) + u"\\*" + std::u16string(kRecordExtension);
    HANDLE search = nullptr;
    WIN32_FIND_DATAW found{};
    ObjectStore& store = machine.store();
    if (store.FindFirst(pattern, search, found) != ERROR_SUCCESS) {
        return names;
    }
    do {
        std::u16string name(found.cFileName);
        name.resize(name.size() - kRecordExtension.size());
        names.push_back(std::move(name));
    } while (store.FindNext(search, found) == ERROR_SUCCESS);
    store.FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace device
