// The device password the product sets and rebuilds: two lower-case letters
// followed by the five `SyncPW` digits. InkConfig, the password applet and the
// installer hooks all build it here, so that each of them arrives at the same
// text from the same stored digits.
//
// The two letters and the digits used while `SyncPW` is missing are part of a
// password, so they are not fixed in the program: they are the product key's
// `PasswordPrefix` and `DefaultSyncPW`, read at every use, with the values
// below when those are absent or malformed. Change them only while the
// security module is removed: the device password was set with the old ones.
#pragma once

#include "windef.h"

#define SYNC_PW_DIGITS 5
// Five digits and their NUL.
#define SYNC_PW_CHARS (SYNC_PW_DIGITS + 1)
#define DEVICE_PASSWORD_CHARS 260

// Used while the product key holds no valid `PasswordPrefix` / `DefaultSyncPW`.
#define BUILTIN_PASSWORD_PREFIX u"sg"
#define BUILTIN_SYNC_PW u"30417"

// The device password that the product has not set: the value of
// `devicePassword` while `SyncPW` is missing. The prefix-and-digits rule never
// gives an empty text, and an empty text opens no password.
#define NO_DEVICE_PASSWORD u""

// True for exactly five decimal digits.
BOOL IsSyncDigits(LPCWSTR text);

// Reads `SyncPW` from the open product key into `digits` (SYNC_PW_CHARS);
// FALSE, and `digits` untouched, when it is missing or not five digits.
BOOL ReadSyncDigits(HKEY key, WCHAR* digits);

// The digits used while `SyncPW` is missing, into `digits` (SYNC_PW_CHARS).
void DefaultSyncDigits(WCHAR* digits);

// Five digits drawn from the platform's random generator, each of the 100,000
// equally likely, into `digits` (SYNC_PW_CHARS): a device's own, where the
// default would be every device's. FALSE, and `digits` untouched, when the
// generator fails.
BOOL DrawSyncDigits(WCHAR* digits);

// Writes `digits` as the stored `SyncPW`; FALSE when they are not five digits
// or the key cannot be written.
BOOL WriteSyncDigits(LPCWSTR digits);

// Writes the prefix followed by `digits` into `password`
// (DEVICE_PASSWORD_CHARS, zero-filled first). FALSE, and an empty
// `password`, when `digits` are not five digits.
BOOL MakeDevicePassword(LPCWSTR digits, WCHAR* password);

// The device password rebuilt from the stored `SyncPW`, into `password`
// (DEVICE_PASSWORD_CHARS); FALSE, and `password` untouched, when the key or
// a valid `SyncPW` cannot be read.
BOOL ReadDevicePassword(WCHAR* password);
