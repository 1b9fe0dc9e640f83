// The password applet's process-wide state and the pieces its two entry
// points share. The library keeps nothing else between calls.
#pragma once

#include "settings/DevicePassword.h"
#include "password/PasswordResources.h"
#include "windows.h"

// The applet's module, stored when the library is attached to a process.
extern HINSTANCE g_instance;

// The current device password: the password rebuilt from `SyncPW` at the
// last successful read, or the default until one succeeds.
extern WCHAR g_devicePassword[DEVICE_PASSWORD_CHARS];

#define APPLET_NAME u"Inkseal"
#define MARKER_CLASS u"CPL_Inkseal"

// What the launcher dialog starts, as its initial parameter.
#define LAUNCH_CONFIG 0
#define LAUNCH_LOGIN 1

// Rereads the device password from `SyncPW`; on a failed read it stays as it
// was (the prefix and the default digits before the first success).
void ReadAppletPassword();

// What the launcher dialog ends with when its program was started.
#define LAUNCH_STARTED 1

// Runs the invisible launcher dialog owned by `owner`: it starts the login
// (LAUNCH_LOGIN) or configuration (LAUNCH_CONFIG) shortcut and ends at once.
// TRUE when the shortcut was there and its program started.
BOOL RunLauncherDialog(HWND owner, LPARAM launch);

// Starts the lock screen the shortcut at `shortcut` leads to: TRUE only when
// it is the installed InkLogin and its full-screen window is up.
BOOL StartLockScreen(LPCWSTR shortcut);

// The control panel's open: brings a launch in progress forward, or checks
// that no other module owns the device password and starts InkConfig.
void ControlPanelLaunch();
