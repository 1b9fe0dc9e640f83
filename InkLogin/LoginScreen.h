// The login program's state: one lock screen per process, kept in plain
// process-wide data as the program's window procedures find it.
#pragma once

#include <memory>

#include "toolkit/IconButton.h"
#include "InkLogin/LockDialog.h"
#include "settings/LoginSettings.h"
#include "InkLogin/OwnerInfo.h"
#include "InkLogin/OwnerInfoDialog.h"
#include "engine/SampleSet.h"
#include "engine/window/SignRecognizer.h"
#include "aygshell.h"
#include "windows.h"

// Taskbar, input-panel button and start icon hidden (42), re-applied at every
// message of the main window.
constexpr DWORD LOGIN_FULL_SCREEN = SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON;

// The screen's controls, made as they are first needed; each is deleted by
// resetting it, all of them at once (in this order) by ReleaseLoginScreen.
struct LoginControls {
    std::unique_ptr<LockDialog> lockDialog;
    std::unique_ptr<OwnerInfoDialog> ownerDialog;
    std::unique_ptr<SignRecognizer> recognizer;
    std::unique_ptr<IconButton> loginButton;
    std::unique_ptr<IconButton> ownerButton;
};

struct LoginScreen {
    HWND mainWindow;
    HINSTANCE instance;
    HBITMAP skin;  // 240 x 320, or none: the screen then paints without it
    LoginSettings settings;
    int attemptCount;  // failed verifications since the last match or unlock, restarts included
    WCHAR matchSound[MAX_PATH];
    WCHAR failedSound[MAX_PATH];
    // The template read at start; the pad takes it over when it is created.
    std::unique_ptr<SampleSet> samples;
    OwnerInfo ownerInfo;
    BOOL ownerDialogOpen;
    LoginControls controls;
    SHACTIVATEINFO activation;
};

extern LoginScreen g_login;

// Gives back the display and the buttons and frees the controls, the clock
// face and the skin: at the end of the program, and before a hard reset
// restarts the device under it.
void ReleaseLoginScreen();
