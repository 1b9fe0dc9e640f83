// The login program's state: one lock screen per process, kept in plain
// process-wide data as the program's window procedures find it.
#pragma once

#include <memory>

#include "IconButton.h"
#include "LoginSettings.h"
#include "OwnerInfo.h"
#include "SampleSet.h"
#include "SignRecognizer.h"
#include "aygshell.h"
#include "windows.h"

class LockDialog;
class OwnerInfoDialog;

// Taskbar, input-panel button and start icon hidden (42), re-applied at every
// message of the main window.
constexpr DWORD LOGIN_FULL_SCREEN = SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON;

struct LoginScreen {
    HWND mainWindow;
    HINSTANCE instance;
    HBITMAP skin;  // 240 x 320, or none: the screen then paints without it
    LoginSettings settings;
    int attemptCount;  // failed verifications since start or the last unlock
    WCHAR matchSound[MAX_PATH];
    WCHAR failedSound[MAX_PATH];
    // The template read at start; the pad takes it over when it is created.
    std::unique_ptr<SampleSet> samples;
    SignRecognizer* recognizer;
    IconButton* ownerButton;
    IconButton* loginButton;
    OwnerInfo ownerInfo;
    OwnerInfoDialog* ownerDialog;
    BOOL ownerDialogOpen;
    LockDialog* lockDialog;
    SHACTIVATEINFO activation;
};

extern LoginScreen g_login;

// Gives back the display and the buttons and frees the controls, the clock
// face and the skin: at the end of the program, and before a hard reset
// restarts the device under it.
void ReleaseLoginScreen();
