// A helper program of the setup tests, standing in for the configuration
// program's exit: with no argument it installs the security module from the
// stored options and saves them, as InkConfig does when protection is ticked;
// with "check" it writes a debug line saying whether the device has a
// password, and one saying whether the installed lock screen and applet
// match the digests the install recorded.
#include "windows.h"

#include "settings/SecurityModule.h"
#include "settings/Settings.h"
#include "settings/TrustedFiles.h"

extern "C" int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
    if (commandLine != NULL && wcscmp(commandLine, u"check") == 0) {
        OutputDebugStringW(CheckPassword(NULL) ? u"device password: none"
                                               : u"device password: set");
        const BOOL recorded =
            FileMatchesRecord(PK_LOGIN_DIGEST, u"\\Program Files\\Inkseal\\InkLogin.exe") &&
            FileMatchesRecord(PK_APPLET_DIGEST, APPLET_PATH);
        OutputDebugStringW(recorded ? u"installed files: recorded"
                                    : u"installed files: not recorded");
        return 0;
    }
    Settings settings;
    LoadSettings(&settings);
    settings.SecurityEnable = InstallSecurityModule(&settings);
    SaveSettings(&settings);
    return settings.SecurityEnable ? 0 : 1;
}
