/*
 * Copies the owner record into a cleared buffer and hands out its texts by byte offset:
 * OWNER_COMPANY, at 72 bytes, is record[36].
 */
#include "InkLogin/OwnerInfo.h"

#include <string.h>

void SetOwnerRecord(OwnerInfo* info, const BYTE* bytes, DWORD size) {
    memset(info, 0, sizeof(*info));
    memcpy(info->record, bytes, size < OWNER_RECORD_BYTES ? size : OWNER_RECORD_BYTES);
    info->present = TRUE;
}

LPCWSTR OwnerText(const OwnerInfo* info, OwnerField field) {
    return info->present ? info->record + field / sizeof(WCHAR) : nullptr;
}
