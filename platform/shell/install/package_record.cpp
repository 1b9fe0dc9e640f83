/*
 * Turns a package record into line-based text and back, and keeps one such text file per package
 * in the installer folder. FormatPackageRecord writes one tab-separated line per item with every
 * field percent-escaped. ParsePackageRecord reverses this and refuses the whole text on any
 * unknown kind, wrong field count, broken escape or unsafe path. Load, Save and Delete reach a
 * package's file through PackageRecordPath, InstalledPackages derives the names from the files
 * present, and RecordedDigest searches every readable record for a file's digest.
 */
#include "shell/install/package_record.h"

#include <stdio.h>

#include <algorithm>
#include <memory>

#include "base/durable_file.h"
#include "base/letter_case.h"
#include "base/utf.h"
#include "kernel/machine_core.h"
#include "store/host_errors.h"

namespace device {

namespace {

// PackageRecordPath appends this, and InstalledPackages strips exactly its length back off each
// found file name.
constexpr std::u16string_view kRecordExtension = u".rec";

// A field of the record: every byte that could end a field or a line, or be
// read back differently (control bytes, DEL, the escape mark itself), is
// written as %XX, so no name a package chooses can add a line or a field.
std::string Escaped(std::u16string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char byte : ToUtf8(text)) {
        const auto code = static_cast<unsigned char>(byte);
        // Example: a tab (0x09) becomes %09 and a percent sign %25; bytes at or above 0x80, the
        // UTF-8 of non-ASCII letters, pass through, so only ASCII controls, DEL and % are ever
        // escaped.
        if (code < 0x20 || code == 0x7F || byte == '%') {
            out += '%';
            out += kHex[code >> 4];
            out += kHex[code & 0xF];
        } else {
            out += byte;
        }
    }
    return out;
}

// Only upper-case hex is read, matching what Escaped writes, so %0a counts as a broken escape and
// fails the field.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Nothing for a field with a raw control byte or a broken escape: a record
// that was not written by FormatPackageRecord is not trusted at all.
std::optional<std::u16string> Unescaped(std::string_view field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        const auto code = static_cast<unsigned char>(field[i]);
        if (code < 0x20 || code == 0x7F) {
            return std::nullopt;
        }
        if (field[i] != '%') {
            out += field[i];
            continue;
        }
        // An escape needs two more characters: for "%4" at the end, i + 2 is not below the size
        // and high is -1, and field[i + 2] is read only once high is valid. Example: "a%25b"
        // decodes to "a%b".
        const int high = i + 2 < field.size() ? HexDigit(field[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(field[i + 2]) : -1;
        if (low < 0) {
            return std::nullopt;
        }
        // An escape may decode to a control byte such as %0A; only raw control bytes in the field
        // are refused.
        out += static_cast<char>(high << 4 | low);
        i += 2;
    }
    return FromUtf8(out);
}

std::string DigestText(const Sha256Digest& digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : digest) {
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text;
}

std::optional<Sha256Digest> DigestOf(std::u16string_view text) {
    Sha256Digest digest{};
    // Upper-case digits or any other length make the line, and with it the whole record,
    // unreadable.
    if (text.size() != digest.size() * 2) {
        return std::nullopt;
    }
    auto digit = [](char16_t c) {
        return c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10 : -1;
    };
    for (size_t i = 0; i < digest.size(); ++i) {
        const int high = digit(text[2 * i]);
        const int low = digit(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        digest[i] = uint8_t(high << 4 | low);
    }
    return digest;
}

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};

}  // namespace

// Always yields at least one field: an empty line gives one empty field and "a\t" gives "a" and
// "", so raw[0] in ParsePackageRecord always exists.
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

std::string FormatPackageRecord(const PackageRecord& record) {
    // The package and installdir lines are always written, even with an empty install folder;
    // setup is left out when empty, and the list lines follow in their vectors' order, which
    // parsing keeps.
    std::string text = "package\t" + Escaped(record.name) + "\n";
    text += "installdir\t" + Escaped(record.install_dir) + "\n";
    if (!record.setup_library.empty()) {
        text += "setup\t" + Escaped(record.setup_library) + "\n";
    }
    for (const std::u16string& folder : record.folders) {
        text += "folder\t" + Escaped(folder) + "\n";
    }
    for (const std::u16string& file : record.files) {
        text += "file\t" + Escaped(file) + "\n";
    }
    for (const std::u16string& shortcut : record.shortcuts) {
        text += "shortcut\t" + Escaped(shortcut) + "\n";
    }
    for (const PackageRecord::Value& value : record.values) {
        text += std::string("value\t") +
                (value.root == RegistryRoot::CurrentUser ? "HKCU" : "HKLM") + "\t" +
                Escaped(value.key) + "\t" + Escaped(value.name) + "\n";
    }
    for (const PackageRecord::Placed& placed : record.digests) {
        text += "sha256\t" + Escaped(placed.path) + "\t" + DigestText(placed.sha256) + "\n";
    }
    return text;
}

std::optional<PackageRecord> ParsePackageRecord(std::string_view text) {
    PackageRecord record;
    bool named = false;
    // A final newline simply ends the loop, but an empty line in the middle has no fields and
    // fails the single-field check below.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::vector<std::string_view> raw = SplitTabs(line);
        const std::string_view kind = raw[0];
        std::vector<std::u16string> fields;
        for (size_t i = 1; i < raw.size(); ++i) {
            std::optional<std::u16string> field = Unescaped(raw[i]);
            if (!field) {
                return std::nullopt;
            }
            fields.push_back(std::move(*field));
        }
        // Only the first non-empty package line names the record; a later one falls through and is
        // refused, either as an unsafe path or as an unknown single-field kind.
        if (kind == "package" && fields.size() == 1 && !named) {
            record.name = std::move(fields[0]);
            named = !record.name.empty();
            continue;
        }
        if (kind == "value" && fields.size() == 3 &&
            (fields[0] == u"HKLM" || fields[0] == u"HKCU")) {
            record.values.push_back(
                {fields[0] == u"HKCU" ? RegistryRoot::CurrentUser : RegistryRoot::LocalMachine,
                 std::move(fields[1]), std::move(fields[2])});
            continue;
        }
        // A sha256 line whose path is unsafe falls through and fails the single-field check, since
        // it has two fields.
        if (kind == "sha256" && fields.size() == 2 && IsSafeDevicePath(fields[0])) {
            const std::optional<Sha256Digest> digest = DigestOf(fields[1]);
            if (!digest) {
                return std::nullopt;
            }
            record.digests.push_back({std::move(fields[0]), *digest});
            continue;
        }
        if (fields.size() != 1) {
            return std::nullopt;
        }
        std::u16string path = std::move(fields[0]);
        // Only installdir may be empty; every other path must pass IsSafeDevicePath, and a
        // repeated installdir or setup line keeps the last one.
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
    // Text with no non-empty package line is refused even when every other line parsed.
    if (!named) {
        return std::nullopt;
    }
    return record;
}

std::u16string PackageRecordPath(std::u16string_view name) {
    return std::u16string(kInstallerFolder) + u"\\" + std::u16string(name) +
           std::u16string(kRecordExtension);
}

std::optional<std::string> ReadDeviceFile(MachineCore& machine, std::u16string_view path) {
    std::unique_ptr<FILE, FileCloser> file(machine.store().Open(path, u"rb"));
    if (!file) {
        return std::nullopt;
    }
    std::string data;
    char buffer[1 << 14];
    // Reads 16 KB at a time until fread returns 0; ferror then tells a read failure from end of
    // file, and a failure yields nothing rather than partial text.
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        data.append(buffer, got);
    }
    if (ferror(file.get())) {
        return std::nullopt;
    }
    return data;
}

DWORD WriteDeviceFile(MachineCore& machine, std::u16string_view path, std::string_view data) {
    std::filesystem::path host;
    bool exists = false;
    if (const DWORD error = machine.store().HostPath(path, host, &exists); error != ERROR_SUCCESS) {
        return error;
    }
    DWORD attributes = 0;
    // A read-only file or a folder at the path is refused before the host file is touched; when
    // the attributes cannot be read, the write goes ahead.
    if (exists && machine.store().GetAttributes(path, attributes) == ERROR_SUCCESS &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        return ERROR_ACCESS_DENIED;
    }
    std::error_code unknown;
    // The replaced file's size counts as room it frees: with 100 bytes free and a 50-byte file
    // being replaced, up to 150 bytes may be written; if its size cannot be read, only the free
    // room counts.
    const uint64_t replaced = exists ? std::filesystem::file_size(host, unknown) : 0;
    if (data.size() > machine.store().Room() + (unknown ? 0 : replaced)) {
        return ERROR_DISK_FULL;
    }
    const int error = ReplaceFile(machine.files(), host, data);
    return error == 0 ? ERROR_SUCCESS : ErrorFromErrno(error);
}

std::optional<PackageRecord> LoadPackageRecord(MachineCore& machine, std::u16string_view name) {
    const std::optional<std::string> text = ReadDeviceFile(machine, PackageRecordPath(name));
    if (!text) {
        return std::nullopt;
    }
    return ParsePackageRecord(*text);
}

bool SavePackageRecord(MachineCore& machine, const PackageRecord& record) {
    // Already existing counts as success here.
    const DWORD made = machine.store().CreateFolder(kInstallerFolder);
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS) {
        return false;
    }
    return WriteDeviceFile(machine, PackageRecordPath(record.name), FormatPackageRecord(record)) ==
           ERROR_SUCCESS;
}

bool DeletePackageRecord(MachineCore& machine, std::u16string_view name) {
    return machine.store().Delete(PackageRecordPath(name)) == ERROR_SUCCESS;
}

std::vector<std::u16string> InstalledPackages(MachineCore& machine) {
    std::vector<std::u16string> names;
    const std::u16string pattern =
        std::u16string(kInstallerFolder) + u"\\*" + std::u16string(kRecordExtension);
    HANDLE search = nullptr;
    WIN32_FIND_DATAW found{};
    ObjectStore& store = machine.store();
    // Any FindFirst failure, such as no record files at all, gives an empty list.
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

std::optional<Sha256Digest> RecordedDigest(MachineCore& machine, std::u16string_view path) {
    // Records that are missing or fail to parse are skipped; the first package in sorted order
    // whose record lists the path, compared with SameName, wins.
    for (const std::u16string& name : InstalledPackages(machine)) {
        const std::optional<PackageRecord> record = LoadPackageRecord(machine, name);
        if (!record) {
            continue;
        }
        for (const PackageRecord::Placed& placed : record->digests) {
            if (SameName(placed.path, path)) {
                return placed.sha256;
            }
        }
    }
    return std::nullopt;
}

}  // namespace device
