// A test program that does what InkConfig's exit does with the security
// module: "install [DIGITS]" loads the settings, takes DIGITS as the digits on
// screen, installs the module and saves (SecurityEnable off when another
// module owns the password); "remove" removes it and saves.
#include <windows.h>

#include "settings/SecurityModule.h"

extern "C" int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR command, int) {
    Settings settings;
    LoadSettings(&settings);
    if (wcsncmp(command, u"install", 7) == 0) {
        if (command[7] == u' ' && IsSyncDigits(command + 8)) {
            wcscpy(settings.SyncPW, command + 8);
        }
        settings.SecurityEnable = InstallSecurityModule(&settings);
        OutputDebugStringW(settings.SecurityEnable ? u"security module: installed"
                                                   : u"security module: refused");
    } else if (wcscmp(command, u"remove") == 0) {
        settings.SecurityEnable = FALSE;
        RemoveSecurityModule(settings.devicePassword);
        OutputDebugStringW(u"security module: removed");
    } else {
        return 2;
    }
    SaveSettings(&settings);
    return settings.SecurityEnable ? 0 : 1;
}
