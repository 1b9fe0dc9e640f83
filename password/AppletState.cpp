/*
 * Holds the applet's module handle and current password, and rereads the password.
 */
#include "password/Applet.h"

HINSTANCE g_instance = nullptr;
WCHAR g_devicePassword[DEVICE_PASSWORD_CHARS] = {};

void ReadAppletPassword() {
    // A failed read keeps an earlier password; only an empty one gets the default.
    if (ReadDevicePassword(g_devicePassword) || g_devicePassword[0] != 0) {
        return;
    }
    WCHAR digits[SYNC_PW_CHARS];
    DefaultSyncDigits(digits);
    MakeDevicePassword(digits, g_devicePassword);
}
