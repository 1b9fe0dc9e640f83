// The owner's card texts: a copy of the platform's owner record (the value
// "Owner" under HKEY_CURRENT_USER\ControlPanel\Owner) and the five texts at
// their fixed byte offsets in it.
#pragma once

#include "windef.h"

#define OWNER_RECORD_BYTES 768

enum OwnerField {
    OWNER_NAME = 0,
    OWNER_COMPANY = 72,
    OWNER_ADDRESS = 144,
    OWNER_TELEPHONE = 516,
    OWNER_EMAIL = 566,
};

struct OwnerInfo {
    BOOL present;
    // The record's first 768 bytes, and one NUL more that no record byte
    // overwrites: every text ends inside the buffer, whatever was stored.
    WCHAR record[OWNER_RECORD_BYTES / sizeof(WCHAR) + 1];
};

// Copies up to 768 bytes of `bytes` (`size` of them) into `info` and marks it
// present.
void SetOwnerRecord(OwnerInfo* info, const BYTE* bytes, DWORD size);

// The text of `field`, or NULL when no owner record was read.
LPCWSTR OwnerText(const OwnerInfo* info, OwnerField field);
