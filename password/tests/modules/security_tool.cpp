// A test program that does what InkConfig's exit does with the security
// module: "install [DIGITS]" loads the settings, takes DIGITS as the digits on
// screen, installs the module and saves (SecurityEnable off when another
// module owns the password); "remove" removes it and saves. "record" records
// what the lock trusts, as a package install and an enrolment do: the
// digests of the installed InkLogin and applet, and of the template.
#include <windows.h>

#include "settings/SecurityModule.h"
#include "settings/TrustedFiles.h"

extern "C" int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR command, int) {
    if (wcscmp(command, u"record") == 0) {
        // Each file that is there; the template may come later.
        WCHAR templatePath[MAX_PATH];
        RecordFileDigest(PK_LOGIN_DIGEST, u"\\Program Files\\Inkseal\\InkLogin.exe");
        RecordFileDigest(PK_APPLET_DIGEST, APPLET_PATH);
        if (WindowsFilePath(TEMPLATE_FILE_NAME, templatePath)) {
            RecordFileDigest(PK_TEMPLATE_DIGEST, templatePath);
        }
        OutputDebugStringW(u"security module: recorded");
        return 0;
    }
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
