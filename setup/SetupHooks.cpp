// The hooks the cabinet installer calls around copying and removing the
// product's files. Install records where the installer ran and restarts the
// device; uninstall takes back everything the configuration program wired
// into the platform, then restarts. Every step is silent on failure and the
// installer is always told to go on.
#include "ce_setup.h"
#include "windows.h"

#include "settings/DevicePassword.h"
#include "settings/HardwareKeys.h"
#include "settings/ProductKey.h"
#include "settings/SecurityModule.h"
#include "settings/TrustedFiles.h"

#define APP_KEY u"Software\\Apps\\Marrowfield Inkseal"
#define APP_INSTALL_DIR u"InstallDir"

namespace {

// Cuts `path` before its last backslash (looking at most at MAX_PATH - 1
// characters), leaving the folder without a trailing backslash.
void CutToFolder(WCHAR* path) {
    int last = -1;
    for (int i = 0; i < MAX_PATH - 1 && path[i] != 0; ++i) {
        if (path[i] == u'\\') {
            last = i;
        }
    }
    if (last >= 0) {
        path[last] = 0;
    }
}

void RestartDevice() {
    KernelIoControl(IOCTL_HAL_REBOOT, NULL, 0, NULL, 0, NULL);
}

// The button given to the logout menu gets its factory command back. The
// configuration program is not running, so the buttons are enumerated afresh.
void RestoreAssignedButton(HKEY productKey) {
    LONG index = -1;
    if (!ReadKeyNumber(productKey, PK_MHW_KEY, &index) || index < 0) {
        return;
    }
    HardwareKeyList* buttons = static_cast<HardwareKeyList*>(LocalAlloc(LPTR, sizeof *buttons));
    if (buttons == NULL) {
        return;
    }
    EnumerateHardwareKeys(buttons);
    RestoreHardwareKey(buttons, index);
    LocalFree(buttons);
}

void DeleteTemplateFile() {
    WCHAR library[MAX_PATH] = {};
    GetModuleFileNameW(GetModuleHandleW(u"coredll.dll"), library, MAX_PATH);
    CutToFolder(library);
    WCHAR path[MAX_PATH] = {};
    swprintf(path, MAX_PATH, u"%s\\iseal.dat", library);
    DeleteFileW(path);
    // A template write cut short leaves its temporary; none may outlive the
    // product.
    swprintf(path, MAX_PATH, u"%s\\iseal.dat.new", library);
    DeleteFileW(path);
}

// The lock trusts the lock screen and the applet only as this install placed
// them: their digests are recorded now, while they are known to be the
// package's. A template enrolled by a build that kept no digest is adopted
// here, where the device is open to whoever installs, as InkConfig would.
void RecordInstalledFiles(LPCWSTR installDir) {
    WCHAR path[MAX_PATH] = {};
    if (installDir != NULL &&
        swprintf(path, MAX_PATH, u"%s\\%s", installDir, LOGIN_PROGRAM_NAME) > 0) {
        RecordFileDigest(PK_LOGIN_DIGEST, path);
    }
    RecordFileDigest(PK_APPLET_DIGEST, APPLET_PATH);
    if (!HasDigestRecord(PK_TEMPLATE_DIGEST) && WindowsFilePath(TEMPLATE_FILE_NAME, path) &&
        GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) {
        RecordFileDigest(PK_TEMPLATE_DIGEST, path);
    }
}

void ForgetInstalledFiles() {
    ForgetDigestRecord(PK_LOGIN_DIGEST);
    ForgetDigestRecord(PK_APPLET_DIGEST);
    ForgetDigestRecord(PK_TEMPLATE_DIGEST);
}

}  // namespace

extern "C" {

codeINSTALL_INIT WINAPI Install_Init(HWND, BOOL, BOOL, LPCWSTR) {
    return codeINSTALL_INIT_CONTINUE;
}

codeINSTALL_EXIT WINAPI Install_Exit(HWND, LPCWSTR installDir, WORD, WORD, WORD, WORD, WORD) {
    RecordInstalledFiles(installDir);
    WCHAR folder[MAX_PATH] = {};
    GetModuleFileNameW(NULL, folder, MAX_PATH);
    CutToFolder(folder);
    HKEY key = NULL;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, APP_KEY, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key,
                        &disposition) == ERROR_SUCCESS) {
        RegSetValueExW(key, APP_INSTALL_DIR, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder),
                       DWORD((wcslen(folder) + 1) * sizeof(WCHAR)));
        RegCloseKey(key);
    }
    MessageBoxW(NULL,
                u"1. To complete Inkseal installation,   this PocketPC system will be restarted."
                u"   After then do regist your signature at 'Settings >> Inkseal'.2. If you "
                u"already installed Inkseal,   uninstall previous version and   remove signature "
                u"data file, 'iseal.dat'.",
                u"Notice for Installation", MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
    RestartDevice();
    return codeINSTALL_EXIT_DONE;
}

codeUNINSTALL_INIT WINAPI Uninstall_Init(HWND, LPCWSTR) {
    HKEY productKey = OpenProductKey();
    if (productKey != NULL) {
        RestoreAssignedButton(productKey);
    }

    // The password the product set, rebuilt from the stored digits; without
    // them the same value the configuration program starts from, which the
    // platform then refuses to clear.
    WCHAR password[DEVICE_PASSWORD_CHARS] = NO_DEVICE_PASSWORD;
    ReadDevicePassword(password);
    RemoveSecurityModule(password);

    if (productKey != NULL) {
        RegDeleteValueW(productKey, PK_MHW_KEY);
        RegDeleteValueW(productKey, PK_SECURITY_ENABLE);
        RegCloseKey(productKey);
    }
    DeleteTemplateFile();
    ForgetInstalledFiles();
    return codeUNINSTALL_INIT_CONTINUE;
}

codeUNINSTALL_EXIT WINAPI Uninstall_Exit(HWND) {
    MessageBoxW(NULL, u" To complete uninstallation, your PocketPC system will be restarted.",
                u" Notice for Installation", MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
    RestartDevice();
    return codeUNINSTALL_EXIT_DONE;
}

}  // extern "C"
