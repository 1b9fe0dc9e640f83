// The security module: the device password set and active, the platform's
// power-on prompt turned on and redirected to the password applet. InkConfig
// installs or removes it at every exit, the uninstall hook removes it.
#pragma once

#include "settings/Settings.h"

#define OWNER_KEY u"ControlPanel\\Owner"
#define OWNER_POWER_PASSWORD u"PowrPass"
#define PASSWORD_KEY u"ControlPanel\\Password"
#define PASSWORD_REDIRECT u"Redirect"
// The file name under which the password applet is installed.
#define APPLET_PATH u"\\Windows\\Inkseal.cpl"

// True when the device has no password, or when its password is
// `devicePassword`: the product may then set it.
BOOL OwnsDevicePassword(LPCWSTR devicePassword);

// Sets the device password to the prefix and `settings->SyncPW` (from
// `settings->devicePassword` when that is the current one), turns it on,
// sets `PowrPass` to 1 and `Redirect` to the applet. `devicePassword` then
// holds the new password. FALSE, and nothing changed, when another module
// owns the device password.
BOOL InstallSecurityModule(Settings* settings);

// Turns `devicePassword` off and clears it (the platform refuses both when it
// is not the device password), sets `PowrPass` to 0 and deletes `Redirect`.
// Always TRUE.
BOOL RemoveSecurityModule(LPCWSTR devicePassword);
