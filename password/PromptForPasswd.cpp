// The platform's password prompt, answered: the login screen is started to
// keep the device covered, and the platform gets the device password at once.
// Only the lock screen keeps the device closed once the password is handed
// over: when it cannot be started, or the template it would check against is
// not the owner's, no password is handed over, and the platform asks with its
// own prompt.
#include <string.h>

#include "password/Applet.h"
#include "settings/TrustedFiles.h"
#include "cpl.h"

DEVICE_EXPORT LPWSTR CALLBACK PromptForPasswd(HWND owner) {
    ReadAppletPassword();
    // A lock screen with a template that is missing or not the one InkConfig
    // wrote would end, or let in a signature that is not the owner's.
    if (!TemplateTrusted()) {
        OutputDebugStringW(
            u"Inkseal: the signature template does not match its record; "
            u"no password returned\n");
        return nullptr;
    }
    // The owner is the platform's window: it stays the platform's to destroy.
    if (!RunLauncherDialog(owner, LAUNCH_LOGIN)) {
        OutputDebugStringW(
            u"Inkseal: InkLogin.lnk could not start the lock screen; "
            u"no password returned\n");
        return nullptr;
    }
    const size_t length = wcslen(g_devicePassword);
    auto* password = static_cast<LPWSTR>(
        LocalAlloc(LMEM_FIXED, static_cast<UINT>((length + 1) * sizeof(WCHAR))));
    if (password == nullptr) {
        return nullptr;
    }
    memcpy(password, g_devicePassword, (length + 1) * sizeof(WCHAR));
    return password;
}
