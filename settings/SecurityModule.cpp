#include "settings/SecurityModule.h"

#include <string.h>

#include "winbase.h"
#include "winreg.h"

namespace {

// The platform's password calls take writable text but do not write it.
LPWSTR Text(LPCWSTR text) {
    return const_cast<LPWSTR>(text);
}

void WritePowerPassword(BYTE on) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, OWNER_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return;
    }
    RegSetValueExW(key, OWNER_POWER_PASSWORD, 0, REG_BINARY, &on, 1);
    RegCloseKey(key);
}

void WriteRedirect(BOOL on) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, PASSWORD_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    if (on) {
        WriteKeyText(key, PASSWORD_REDIRECT, APPLET_PATH);
    } else {
        RegDeleteValueW(key, PASSWORD_REDIRECT);
    }
    RegCloseKey(key);
}

}  // namespace

BOOL OwnsDevicePassword(LPCWSTR devicePassword) {
    if (CheckPassword(nullptr)) {
        return TRUE;
    }
    // The empty text would pass only where no password is set, handled above.
    return devicePassword[0] != 0 && CheckPassword(Text(devicePassword));
}

BOOL InstallSecurityModule(Settings* settings) {
    if (!OwnsDevicePassword(settings->devicePassword)) {
        return FALSE;
    }
    WCHAR password[DEVICE_PASSWORD_CHARS];
    if (!MakeDevicePassword(settings->SyncPW, password)) {
        // Only five digits make a password the applet can rebuild.
        return FALSE;
    }
    // The device asks at power-on once the password is active and PowrPass is
    // 1; the redirect goes first, so that a crash at any step leaves the old
    // protection or the new one, never the device's own prompt.
    WriteRedirect(TRUE);
    if (CheckPassword(nullptr)) {
        SetPassword(nullptr, password);
    } else {
        SetPassword(settings->devicePassword, password);
    }
    memcpy(settings->devicePassword, password, sizeof(password));
    SetPasswordActive(TRUE, settings->devicePassword);
    WritePowerPassword(1);
    return TRUE;
}

BOOL RemoveSecurityModule(LPCWSTR devicePassword) {
    // The prompt is due only while the password is set, active and PowrPass
    // is 1: turning the password off first ends that at once, so a crash at
    // any later step leaves a device that does not ask, and the redirect,
    // which goes last, is there for as long as it could still be asked for.
    SetPasswordActive(FALSE, Text(devicePassword));
    SetPassword(Text(devicePassword), nullptr);
    WritePowerPassword(0);
    WriteRedirect(FALSE);
    return TRUE;
}
