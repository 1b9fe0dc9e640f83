#include "InkLogin/ReadOwnerInfo.h"

#include <memory>

#include "windows.h"
#include "winreg.h"

void ReadOwnerInfo(OwnerInfo* info) {
    info->present = FALSE;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, u"ControlPanel\\Owner", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    DWORD size = 0;
    if (RegQueryValueExW(key, u"Owner", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
        // A record longer than 768 bytes is read whole and cut, so that the
        // read does not fail on its length.
        const DWORD capacity = size > OWNER_RECORD_BYTES ? size : OWNER_RECORD_BYTES;
        auto bytes = std::make_unique<BYTE[]>(capacity);
        DWORD got = capacity;
        if (RegQueryValueExW(key, u"Owner", nullptr, nullptr, bytes.get(), &got) == ERROR_SUCCESS) {
            SetOwnerRecord(info, bytes.get(), got);
        }
    }
    RegCloseKey(key);
}
