// InkLogin: the lock screen. It starts when the device asks for its power-on
// password and ends only when the owner's signature matches.
#include "InkLogin/ClockGeometry.h"
#include "InkLogin/Dashboard.h"
#include "InkLogin/LockDialog.h"
#include "InkLogin/LoginMessages.h"
#include "InkLogin/LoginScreen.h"
#include "InkLogin/LoginMainWindow.h"
#include "InkLogin/LoginWindow.h"
#include "InkLogin/OwnerInfoDialog.h"
#include "toolkit/ProgramDirectory.h"
#include "InkLogin/ReadOwnerInfo.h"
#include "engine/window/TemplateFile.h"
#include "settings/TrustedFiles.h"
#include "gx.h"

LoginScreen g_login;

namespace {

// The chosen skin from the program's skin folder, else its "default.bmp",
// else none.
HBITMAP LoadSkin(LPCWSTR skinName) {
    WCHAR path[MAX_PATH];
    swprintf(path, u"%s\\%s\\%s", g_programDirectory, u"skin", skinName);
    HBITMAP skin = SHLoadDIBitmap(path);
    if (skin == nullptr) {
        swprintf(path, u"%s\\%s\\default.bmp", g_programDirectory, u"skin");
        skin = SHLoadDIBitmap(path);
    }
    return skin;
}

void SoundPath(WCHAR (&path)[MAX_PATH], LPCWSTR file) {
    swprintf(path, u"%s\\%s\\%s", g_programDirectory, u"sound", file);
}

}  // namespace

void ReleaseLoginScreen() {
    GXCloseDisplay();
    GXCloseInput();
    g_login.controls = LoginControls{};
    KillTimer(g_login.mainWindow, CLOCK_TIMER_ID);
    ReleaseSavedFace();
    if (g_login.skin != nullptr) {
        DeleteObject(g_login.skin);
        g_login.skin = nullptr;
    }
    g_login.samples.reset();
}

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    ProgramDirectory();
    ReadLoginSettings(&g_login.settings);

    WCHAR templatePath[MAX_PATH];
    TemplatePath(templatePath);
    // A template that is not the one InkConfig wrote (damaged, replaced, or
    // kept without its digest) is no template: it could let in a signature
    // that is not the owner's.
    if (TemplateTrusted()) {
        g_login.samples = ReadTemplateFile(templatePath);
    }
    if (g_login.samples == nullptr) {
        MessageBoxW(nullptr,
                    u"There is no Signatrue data.Make a new Signature at Inkseal configure.",
                    u"Signature Data Error", MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
        return 0;
    }
    SoundPath(g_login.matchSound, u"match.wav");
    SoundPath(g_login.failedSound, u"failed.wav");
    g_login.skin = LoadSkin(g_login.settings.Skin);
    ReadOwnerInfo(&g_login.ownerInfo);

    if (!CreateMainWindow(instance, showCommand)) {
        if (g_login.skin != nullptr) {
            DeleteObject(g_login.skin);
        }
        g_login.samples.reset();
        return 0;
    }
    // The owner card is the first thing shown after the screen itself,
    // unless a lockout carries on from before the restart.
    if (!ResumeLockout()) {
        PostMessageW(g_login.mainWindow, MSG_OWNER_INFO_TOGGLE, 0, 0);
    }

    MSG msg = {};
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }

    ReleaseLoginScreen();
    return static_cast<int>(msg.wParam);
}
