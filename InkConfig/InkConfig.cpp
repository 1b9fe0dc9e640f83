// InkConfig: where the owner enrols a signature, chooses the options and
// switches the protection on or off; the protection is installed or removed
// and the options are saved when the program ends.
#include "InkConfig/ConfigProgram.h"
#include "InkConfig/ConfigMessages.h"
#include "InkConfig/InkConfigResources.h"
#include "InkConfig/ConfigMainWindow.h"
#include "InkConfig/OptionsPage.h"
#include "toolkit/ProgramDirectory.h"
#include "settings/SecurityModule.h"
#include "settings/TrustedFiles.h"
#include "engine/window/TemplateFile.h"

ConfigProgram g_config;
Settings g_settings;

namespace {

// Opened as the template reader opens it: a file that exists but cannot be
// updated is no template.
BOOL TemplateFileOpens() {
    WCHAR path[MAX_PATH];
    TemplatePath(path);
    FILE* file = _wfopen(path, u"r+");
    if (file == nullptr) {
        return FALSE;
    }
    fclose(file);
    return TRUE;
}

// A template enrolled by a build that kept no digest is adopted once, here,
// where the device is open to its owner, if it holds a well-formed
// signature. A template whose digest differs is never adopted: the
// signature page takes it for a damaged one (a new enrolment), and the exit
// installs no protection until the owner enrols again.
void AdoptUnrecordedTemplate() {
    WCHAR path[MAX_PATH];
    TemplatePath(path);
    if (!HasDigestRecord(PK_TEMPLATE_DIGEST) && ReadTemplateFile(path) != nullptr) {
        RecordFileDigest(PK_TEMPLATE_DIGEST, path);
    }
}

void SoundPath(WCHAR (&path)[MAX_PATH], LPCWSTR file) {
    swprintf(path, u"%s\\%s\\%s", g_programDirectory, u"sound", file);
}

HBITMAP LoadPageBitmap(LPCWSTR format) {
    WCHAR path[MAX_PATH];
    swprintf(path, format, g_programDirectory);
    return SHLoadDIBitmap(path);
}

void ReleasePageBitmaps() {
    if (g_config.optionsBitmap != nullptr) {
        DeleteObject(g_config.optionsBitmap);
        g_config.optionsBitmap = nullptr;
    }
    if (g_config.signatureBitmap != nullptr) {
        DeleteObject(g_config.signatureBitmap);
        g_config.signatureBitmap = nullptr;
    }
}

// The protection hands the power-on prompt to the applet: without it (the
// product uninstalled while this program ran, say) the device would ask
// with its own prompt for a password the owner never typed.
BOOL AppletPresent() {
    const DWORD attributes = GetFileAttributesW(APPLET_PATH);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Leaves the device password, PowrPass and Redirect as another module set
// them, and saves the protection off.
void ShowConflict() {
    MessageBoxW(g_config.mainWindow,
                u"Another security module has control of the password. The password must be "
                u"removed before installing the 'Inkseal' security module.",
                u"InkConfig.exe", MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
    g_settings.SecurityEnable = FALSE;
}

// Why the protection cannot be installed though the applet is there, or
// null: an applet that is not the one the install placed would be handed
// the prompt (a file put in its place strands the owner, or opens the
// device), and without the owner's template the lock screen has nothing to
// check a signature against.
LPCWSTR ProtectionRefusal() {
    if (!FileMatchesRecord(PK_APPLET_DIGEST, APPLET_PATH)) {
        return u"The password applet \\Windows\\Inkseal.cpl is not the one Inkseal installed, "
               u"so the 'Inkseal' security module cannot be installed. Install Inkseal again "
               u"to turn the protection on.";
    }
    if (!TemplateTrusted()) {
        return u"No signature is stored, so the 'Inkseal' security module cannot be "
               u"installed. Register your signature on the signature page to turn the "
               u"protection on.";
    }
    return nullptr;
}

// The digits on the screen become the stored ones, the protection follows
// the check box, and everything is saved.
void ExitSequence() {
    if (g_config.controls.syncSpin != nullptr) {
        const std::unique_ptr<WCHAR[]> digits = g_config.controls.syncSpin->DigitsText();
        if (IsSyncDigits(digits.get())) {
            wcsncpy(g_settings.SyncPW, digits.get(), SYNC_PW_CHARS - 1);
            g_settings.SyncPW[SYNC_PW_CHARS - 1] = 0;
        }
    }
    // Stored before any password is set from them: the applet rebuilds the
    // password from the stored digits, so a password of digits that were
    // never stored would lock the owner out.
    WriteSyncDigits(g_settings.SyncPW);
    // Another module's password comes first: its prompt and redirect are
    // left as they are, whatever else is missing here.
    if (g_settings.SecurityEnable && !OwnsDevicePassword(g_settings.devicePassword)) {
        ShowConflict();
    } else if (g_settings.SecurityEnable && !AppletPresent()) {
        RemoveSecurityModule(g_settings.devicePassword);
        MessageBoxW(g_config.mainWindow,
                    u"The password applet \\Windows\\Inkseal.cpl is missing, so the 'Inkseal' "
                    u"security module cannot be installed. Install Inkseal again to turn the "
                    u"protection on.",
                    u"InkConfig.exe", MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
        g_settings.SecurityEnable = FALSE;
    } else if (LPCWSTR refusal = g_settings.SecurityEnable ? ProtectionRefusal() : nullptr) {
        // Our protection goes; another module's stays as it is.
        if (OwnsDevicePassword(g_settings.devicePassword)) {
            RemoveSecurityModule(g_settings.devicePassword);
        }
        MessageBoxW(g_config.mainWindow, refusal, u"InkConfig.exe",
                    MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
        g_settings.SecurityEnable = FALSE;
    } else if (g_settings.SecurityEnable) {
        if (!InstallSecurityModule(&g_settings)) {
            ShowConflict();
        }
    } else {
        RemoveSecurityModule(g_settings.devicePassword);
    }
    SaveSettings(&g_settings);
    ReleasePageBitmaps();
    DeleteOptionControls();
}

}  // namespace

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    ProgramDirectory();
    LoadSettings(&g_settings);
    // With no digits stored (a fresh device) the spin would offer the
    // built-in ones, the same on every device: this one gets its own, which
    // the owner sees on the spin and the exit saves.
    if (g_settings.devicePassword[0] == 0) {
        DrawSyncDigits(g_settings.SyncPW);
    }
    AdoptUnrecordedTemplate();
    g_config.templatePresent = TemplateFileOpens();
    LoadSkinCatalogue(&g_config.skins, g_programDirectory, g_settings.Skin, &g_settings.skinIndex);
    EnumerateHardwareKeys(&g_config.hardwareKeys);
    SoundPath(g_config.matchSound, u"match.wav");
    SoundPath(g_config.failedSound, u"failed.wav");
    g_config.optionsBitmap = LoadPageBitmap(u"%s\\bkimg\\bk_opt.bmp");
    g_config.signatureBitmap = LoadPageBitmap(u"%s\\bkimg\\bk_sig.bmp");

    if (!CreateMainWindow(instance, showCommand)) {
        ReleasePageBitmaps();
        return 0;
    }
    if (g_config.templatePresent) {
        PostMessageW(g_config.mainWindow, MSG_SIGNATURE_TAB, kTabOptions, 0);
    }

    HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDA_CONFIG));
    MSG msg = {};
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        if (!TranslateAcceleratorW(g_config.mainWindow, accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    ExitSequence();
    return static_cast<int>(msg.wParam);
}
