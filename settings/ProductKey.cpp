/*
 * Opens the product key and reads and writes its numbers and texts through the registry calls.
 * Numbers convert to and from four little-endian bytes, and texts are bounded to PK_TEXT_CHARS
 * units. It also checks that a name is a plain file name. Each reader queries the size first and
 * changes its output only after a read succeeds.
 */
#include "settings/ProductKey.h"

#include <string.h>

HKEY OpenProductKey() {
    HKEY key = nullptr;
    // Full access with creation, so writers can use the same handle.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, PRODUCT_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
        return nullptr;
    }
    return key;
}

BOOL ReadKeyNumber(HKEY key, LPCWSTR name, LONG* value) {
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS ||
        size == 0 || size > sizeof(DWORD)) {
        return FALSE;
    }
    BYTE bytes[sizeof(DWORD)] = {};
    if (RegQueryValueExW(key, name, nullptr, nullptr, bytes, &size) != ERROR_SUCCESS) {
        return FALSE;
    }
    // Missing high bytes stay zero: a single byte 0x05 reads as 5, and FF FF FF FF as -1.
    const DWORD number =
        bytes[0] | (DWORD{bytes[1]} << 8) | (DWORD{bytes[2]} << 16) | (DWORD{bytes[3]} << 24);
    *value = static_cast<LONG>(number);
    return TRUE;
}

BOOL ReadKeyText(HKEY key, LPCWSTR name, WCHAR* text, DWORD chars) {
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) {
        return FALSE;
    }
    // One character more than the buffer, so that a stored text without its
    // NUL still ends inside the read.
    WCHAR read[PK_TEXT_CHARS + 1] = {};
    // At most 260 units are read into 261, so the last unit stays zero and the length scan below
    // always stops.
    if (size > PK_TEXT_CHARS * sizeof(WCHAR) ||
        RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(read), &size) !=
            ERROR_SUCCESS) {
        return FALSE;
    }
    DWORD length = 0;
    while (read[length] != 0) {
        ++length;
    }
    // The length must leave room for the NUL: with chars 3, "ab" fits and "abc" is refused.
    if (length >= chars) {
        return FALSE;
    }
    memcpy(text, read, (length + 1) * sizeof(WCHAR));
    return TRUE;
}

BOOL WriteKeyNumber(HKEY key, LPCWSTR name, LONG value) {
    const DWORD number = static_cast<DWORD>(value);
    // Low byte first, matching ReadKeyNumber; -1 is stored as FF FF FF FF.
    const BYTE bytes[sizeof(DWORD)] = {static_cast<BYTE>(number), static_cast<BYTE>(number >> 8),
                                       static_cast<BYTE>(number >> 16),
                                       static_cast<BYTE>(number >> 24)};
    return RegSetValueExW(key, name, 0, REG_DWORD, bytes, sizeof(bytes)) == ERROR_SUCCESS;
}

BOOL WriteKeyText(HKEY key, LPCWSTR name, LPCWSTR text) {
    DWORD length = 0;
    while (text[length] != 0) {
        ++length;
    }
    // The size counts the NUL, so an empty text stores two zero bytes.
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          (length + 1) * sizeof(WCHAR)) == ERROR_SUCCESS;
}

BOOL IsPlainFileName(LPCWSTR name) {
    if (name == nullptr || name[0] == 0) {
        return FALSE;
    }
    // Only exactly "." and ".." are refused here; names such as "..." or ".bmp" pass.
    if (name[0] == u'.' && (name[1] == 0 || (name[1] == u'.' && name[2] == 0))) {
        return FALSE;
    }
    for (LPCWSTR c = name; *c != 0; ++c) {
        // A colon is refused too, which keeps out drive-style names.
        if (*c == u'\\' || *c == u'/' || *c == u':') {
            return FALSE;
        }
    }
    return TRUE;
}
