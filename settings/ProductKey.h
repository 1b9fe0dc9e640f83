// The product key, HKEY_CURRENT_USER\Software\Brightmoor\InksealStd, and the
// reads every program of the product makes from it. Reads are silent: a value
// that is missing or cannot be read leaves the caller's default untouched.
#pragma once

#include "windef.h"
#include "winreg.h"

#define PRODUCT_KEY u"Software\\Brightmoor\\InksealStd"

#define PK_SKIN u"Skin"
#define PK_SYNC_PW u"SyncPW"
#define PK_MAX_ATTEMPTS u"maxAttempts"
#define PK_TIME_LOCK u"timeLock"
#define PK_PROMPT u"prompt"
#define PK_ACCURACY u"Accuracy"
// Which comparison verifies: 1 the elastic one; 0, a missing value or any
// other number the warping walk.
#define PK_COMPARISON u"Comparison"
#define PK_MHW_KEY u"MHWKey"
#define PK_SECURITY_ENABLE u"SecurityEnable"
// The device password's rule (see DevicePassword.h); absent on a device
// whose owner never changed it.
#define PK_PASSWORD_PREFIX u"PasswordPrefix"
#define PK_DEFAULT_SYNC_PW u"DefaultSyncPW"

// The skin every reader falls back to.
#define PK_DEFAULT_SKIN u"default.bmp"

// Text values the product reads fit buffers of this many wide characters,
// the terminating NUL included.
#define PK_TEXT_CHARS 260

// Opens the product key, creating it when it does not exist; NULL when that
// fails. The caller closes the key.
HKEY OpenProductKey();

// Reads a number stored with 1 to 4 data bytes, widened with zeros to 32
// bits. FALSE, and `*value` untouched, when the value is missing, empty or
// wider than 4 bytes.
BOOL ReadKeyNumber(HKEY key, LPCWSTR name, LONG* value);

// Reads a text into `text` (`chars` wide characters) up to its first NUL.
// FALSE, and `text` untouched, when the value is missing or the text does not
// fit.
BOOL ReadKeyText(HKEY key, LPCWSTR name, WCHAR* text, DWORD chars);

// Writes a number as REG_DWORD with 4 data bytes, or a text with its NUL as
// REG_SZ. Failures are ignored by every writer of the product, so the result
// is only for tests.
BOOL WriteKeyNumber(HKEY key, LPCWSTR name, LONG value);
BOOL WriteKeyText(HKEY key, LPCWSTR name, LPCWSTR text);

// True when `name` can only name a file in the folder it is joined to: not
// empty, no backslash, slash or colon, and neither "." nor "..".
BOOL IsPlainFileName(LPCWSTR name);
