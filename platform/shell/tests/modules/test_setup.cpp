// A setup library of the installer tests. Each hook writes a debug line
// naming itself and answers with the DWORD of the same name under
// HKLM\Tests\Setup (0, go on, when there is none). With `Notice` set,
// Install_Exit and Uninstall_Exit show a message box and restart the device,
// as a product's hooks may; with `Unwire` set, Uninstall_Init switches the
// power-on prompt off and deletes the password redirect.
#include "ce_setup.h"
#include "windows.h"

namespace {

DWORD Answer(LPCWSTR name) {
    HKEY key = nullptr;
    DWORD value = 0;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Tests\\Setup", 0, 0, &key) == ERROR_SUCCESS) {
        DWORD size = sizeof value;
        if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS) {
            value = 0;
        }
        RegCloseKey(key);
    }
    return value;
}

void Trace(LPCWSTR hook, LPCWSTR folder) {
    WCHAR line[300];
    swprintf(line, 300, u"hook %s %s", hook, folder ? folder : u"-");
    OutputDebugStringW(line);
}

}  // namespace

extern "C" {

codeINSTALL_INIT WINAPI Install_Init(HWND, BOOL, BOOL previously, LPCWSTR folder) {
    Trace(previously ? u"Install_Init(again)" : u"Install_Init", folder);
    return codeINSTALL_INIT(Answer(u"Install_Init"));
}

codeINSTALL_EXIT WINAPI Install_Exit(HWND, LPCWSTR folder, WORD, WORD, WORD, WORD, WORD) {
    Trace(u"Install_Exit", folder);
    if (Answer(u"Notice")) {
        MessageBoxW(nullptr, u"Installed; the device restarts now.", u"Test notice", MB_OK);
        KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr);
    }
    return codeINSTALL_EXIT(Answer(u"Install_Exit"));
}

codeUNINSTALL_INIT WINAPI Uninstall_Init(HWND, LPCWSTR folder) {
    Trace(u"Uninstall_Init", folder);
    if (Answer(u"Unwire")) {
        // As a product's hook takes its protection away: the prompt off
        // first, its redirect last.
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, u"ControlPanel\\Owner", 0, 0, &key) == ERROR_SUCCESS) {
            const BYTE off = 0;
            RegSetValueExW(key, u"PowrPass", 0, REG_BINARY, &off, 1);
            RegCloseKey(key);
        }
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password", 0, 0, &key) ==
            ERROR_SUCCESS) {
            RegDeleteValueW(key, u"Redirect");
            RegCloseKey(key);
        }
    }
    return codeUNINSTALL_INIT(Answer(u"Uninstall_Init"));
}

codeUNINSTALL_EXIT WINAPI Uninstall_Exit(HWND) {
    Trace(u"Uninstall_Exit", nullptr);
    if (Answer(u"Notice")) {
        MessageBoxW(nullptr, u"Removed; the device restarts now.", u"Test notice", MB_OK);
        KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr);
    }
    return codeUNINSTALL_EXIT_DONE;
}

}  // extern "C"
