/*
 * Computes SHA-256 digests of files, keeps them as 64-character hex text under named values of the
 * product key, and checks a file against its stored value. A file matches only after
 * RecordFileDigest has stored its digest. TemplateTrusted joins the template's name to the folder
 * of coredll.dll and runs that check.
 */
#include "settings/TrustedFiles.h"

#include <stdio.h>
#include <string.h>

#include "settings/ProductKey.h"

BOOL WindowsFilePath(LPCWSTR name, WCHAR* path) {
    WCHAR library[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(GetModuleHandleW(u"coredll.dll"), library, MAX_PATH);
    // A length equal to MAX_PATH means the name was cut short, so it is treated like a path with
    // no backslash: FALSE.
    WCHAR* slash = length > 0 && length < MAX_PATH ? wcsrchr(library, u'\\') : nullptr;
    if (slash == nullptr) {
        return FALSE;
    }
    *slash = 0;
    // A negative result, when the joined path does not fit MAX_PATH, gives FALSE.
    return swprintf(path, MAX_PATH, u"%s\\%s", library, name) > 0;
}

BOOL FileDigestHex(LPCWSTR path, WCHAR (&hex)[SHA256_HEX_CHARS]) {
    FILE* file = _wfopen(path, u"rb");
    if (file == nullptr) {
        return FALSE;
    }
    Sha256 digest;
    char chunk[4096];
    size_t got = 0;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) {
        digest.Update(chunk, got);
    }
    // fread returns 0 both at end of file and on error. ferror tells them apart, so a read that
    // fails midway gives FALSE instead of the digest of a prefix.
    const bool whole = ferror(file) == 0;
    fclose(file);
    if (!whole) {
        return FALSE;
    }
    uint8_t bytes[SHA256_BYTES];
    digest.Final(bytes);
    Sha256Hex(bytes, hex);
    return TRUE;
}

BOOL RecordFileDigest(LPCWSTR record, LPCWSTR path) {
    WCHAR hex[SHA256_HEX_CHARS];
    // The digest is taken before the key is opened, so an unreadable file leaves any existing
    // record as it was.
    if (!FileDigestHex(path, hex)) {
        return FALSE;
    }
    HKEY key = OpenProductKey();
    if (key == nullptr) {
        return FALSE;
    }
    const BOOL written = WriteKeyText(key, record, hex);
    RegCloseKey(key);
    return written;
}

namespace {

BOOL ReadDigestRecord(LPCWSTR record, WCHAR (&hex)[SHA256_HEX_CHARS]) {
    HKEY key = OpenProductKey();
    if (key == nullptr) {
        return FALSE;
    }
    WCHAR text[PK_TEXT_CHARS] = {};
    const BOOL read = ReadKeyText(key, record, text, PK_TEXT_CHARS);
    RegCloseKey(key);
    // A stored text of any length other than 64 counts as no record.
    if (!read || wcslen(text) != SHA256_HEX_CHARS - 1) {
        return FALSE;
    }
    wcscpy(hex, text);
    return TRUE;
}

}  // namespace

BOOL FileMatchesRecord(LPCWSTR record, LPCWSTR path) {
    WCHAR recorded[SHA256_HEX_CHARS];
    WCHAR actual[SHA256_HEX_CHARS];
    // The comparison is exact, so an upper-case record never matches. The file is read only when a
    // valid record exists.
    return ReadDigestRecord(record, recorded) && FileDigestHex(path, actual) &&
           wcscmp(recorded, actual) == 0;
}

BOOL HasDigestRecord(LPCWSTR record) {
    WCHAR recorded[SHA256_HEX_CHARS];
    return ReadDigestRecord(record, recorded);
}

void ForgetDigestRecord(LPCWSTR record) {
    HKEY key = OpenProductKey();
    if (key != nullptr) {
        RegDeleteValueW(key, record);
        RegCloseKey(key);
    }
}

BOOL TemplateTrusted() {
    WCHAR path[MAX_PATH];
    return WindowsFilePath(TEMPLATE_FILE_NAME, path) && FileMatchesRecord(PK_TEMPLATE_DIGEST, path);
}
