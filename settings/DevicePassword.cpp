/*
 * Builds the device password from a two-letter prefix and five decimal digits. The prefix and the
 * fallback digits are read from the product key at each use, with built-in texts when those values
 * are missing or malformed. Digits come from the stored SyncPW, the stored default or the random
 * generator, and are checked as exactly five digits before being stored or joined. Every function
 * here that opens the product key closes it before returning.
 */
#include "settings/DevicePassword.h"

#include <string.h>

#include "settings/ProductKey.h"
#include "winbase.h"

namespace {

BOOL IsPrefix(LPCWSTR text) {
    // Stops at the first unit outside a–z, so a NUL in either place fails before the third unit is
    // read.
    for (int i = 0; i < 2; ++i) {
        if (text[i] < u'a' || text[i] > u'z') {
            return FALSE;
        }
    }
    return text[2] == 0;
}

// The configured prefix (3 characters with the NUL), or the built-in one.
void ReadPrefix(HKEY key, WCHAR* prefix) {
    WCHAR stored[3] = {};
    // A buffer of 3 makes ReadKeyText refuse anything longer than two units. key is null when the
    // product key could not be opened.
    if (key != nullptr && ReadKeyText(key, PK_PASSWORD_PREFIX, stored, 3) && IsPrefix(stored)) {
        memcpy(prefix, stored, sizeof(stored));
    } else {
        // Copies three units: the two letters and their NUL.
        memcpy(prefix, BUILTIN_PASSWORD_PREFIX, sizeof(stored));
    }
}

}  // namespace

BOOL IsSyncDigits(LPCWSTR text) {
    if (text == nullptr) {
        return FALSE;
    }
    // A shorter text fails at its NUL, which is no digit, so nothing past it is read.
    for (int i = 0; i < SYNC_PW_DIGITS; ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return FALSE;
        }
    }
    return text[SYNC_PW_DIGITS] == 0;
}

BOOL ReadSyncDigits(HKEY key, WCHAR* digits) {
    WCHAR stored[SYNC_PW_CHARS] = {};
    // The 6-unit buffer lets ReadKeyText accept at most five units.
    if (!ReadKeyText(key, PK_SYNC_PW, stored, SYNC_PW_CHARS) || !IsSyncDigits(stored)) {
        return FALSE;
    }
    memcpy(digits, stored, sizeof(stored));
    return TRUE;
}

void DefaultSyncDigits(WCHAR* digits) {
    HKEY key = OpenProductKey();
    WCHAR stored[SYNC_PW_CHARS] = {};
    if (key != nullptr && ReadKeyText(key, PK_DEFAULT_SYNC_PW, stored, SYNC_PW_CHARS) &&
        IsSyncDigits(stored)) {
        memcpy(digits, stored, sizeof(stored));
    } else {
        memcpy(digits, BUILTIN_SYNC_PW, sizeof(stored));
    }
    if (key != nullptr) {
        RegCloseKey(key);
    }
}

BOOL DrawSyncDigits(WCHAR* digits) {
    // The largest multiple of 100,000 below 2^32: numbers at or above it are
    // drawn again, so that no five digits come up more often than others.
    constexpr DWORD kFair = 4294900000u;
    // Starting at kFair forces the first draw. Bytes join low byte first; for example, 4294912345
    // is drawn again, while 1234500123 ends as 123.
    DWORD number = kFair;
    while (number >= kFair) {
        BYTE bytes[4] = {};
        if (!CeGenRandom(sizeof(bytes), bytes)) {
            return FALSE;
        }
        number =
            DWORD{bytes[0]} | DWORD{bytes[1]} << 8 | DWORD{bytes[2]} << 16 | DWORD{bytes[3]} << 24;
    }
    number %= 100000u;
    // Filled from the last digit backwards, so 123 becomes "00123" with its leading zeros.
    for (int i = SYNC_PW_DIGITS - 1; i >= 0; --i) {
        digits[i] = static_cast<WCHAR>(u'0' + number % 10);
        number /= 10;
    }
    digits[SYNC_PW_DIGITS] = 0;
    return TRUE;
}

BOOL WriteSyncDigits(LPCWSTR digits) {
    if (!IsSyncDigits(digits)) {
        return FALSE;
    }
    HKEY key = OpenProductKey();
    if (key == nullptr) {
        return FALSE;
    }
    const BOOL written = WriteKeyText(key, PK_SYNC_PW, digits);
    RegCloseKey(key);
    return written;
}

BOOL MakeDevicePassword(LPCWSTR digits, WCHAR* password) {
    // Zero-filling before the check leaves an empty password when the digits are refused.
    memset(password, 0, DEVICE_PASSWORD_CHARS * sizeof(WCHAR));
    if (!IsSyncDigits(digits)) {
        return FALSE;
    }
    HKEY key = OpenProductKey();
    // Writes the two letters and a NUL at index 2, which the digits then overwrite from index 2:
    // prefix "ab" with "00123" gives "ab00123".
    ReadPrefix(key, password);
    if (key != nullptr) {
        RegCloseKey(key);
    }
    memcpy(password + 2, digits, SYNC_PW_CHARS * sizeof(WCHAR));
    return TRUE;
}

BOOL ReadDevicePassword(WCHAR* password) {
    HKEY key = OpenProductKey();
    if (key == nullptr) {
        return FALSE;
    }
    WCHAR digits[SYNC_PW_CHARS] = {};
    const BOOL read = ReadSyncDigits(key, digits);
    // The key is closed before MakeDevicePassword opens it again to read the prefix.
    RegCloseKey(key);
    // A failed read skips MakeDevicePassword, so password stays as it was.
    return read && MakeDevicePassword(digits, password);
}
