// The configuration program's state: one main window per device, kept in
// plain process-wide data as the program's window procedures find it.
#pragma once

#include "DigitSpin.h"
#include "HardwareKeys.h"
#include "IconButton.h"
#include "InfoDialog.h"
#include "ListTable.h"
#include "PopupList.h"
#include "PreviewDialog.h"
#include "Settings.h"
#include "SkinCatalogue.h"
#include "aygshell.h"
#include "windows.h"

class SignaturePage;

// Taskbar and input-panel button hidden, re-applied at every message of the
// main window.
constexpr DWORD CONFIG_FULL_SCREEN = SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON;

// The four choice lists of the options page.
enum ChoiceListId { ATTEMPT_LIST, TIMELOCK_LIST, PROMPT_LIST, HWKEY_LIST, CHOICE_LISTS };

struct ConfigProgram {
    HWND mainWindow;
    HINSTANCE instance;
    BOOL templatePresent;  // the template file could be opened at start
    SkinCatalogue skins;
    HardwareKeyList hardwareKeys;
    WCHAR matchSound[MAX_PATH];
    WCHAR failedSound[MAX_PATH];
    HBITMAP optionsBitmap;    // bk_opt.bmp, or none
    HBITMAP signatureBitmap;  // bk_sig.bmp, or none

    // The options page, made at the main window's first paint.
    IconButton* skinButton;
    IconButton* previewButton;
    IconButton* attemptButton;
    IconButton* timeLockButton;
    IconButton* promptButton;
    IconButton* hwKeyButton;
    DigitSpin* syncSpin;
    IconButton* infoButton;
    IconButton* closeButton;

    SignaturePage* signaturePage;  // made the first time it is shown, then kept
    BOOL signaturePageShown;

    // Overlays: each exists only while open.
    ListTable* skinList;
    BOOL skinListOpen;
    PreviewDialog* preview;
    BOOL previewOpen;
    PopupList* choiceList[CHOICE_LISTS];
    BOOL choiceListOpen[CHOICE_LISTS];
    InfoDialog* infoDialog;
    BOOL infoOpen;

    SHACTIVATEINFO activation;
};

extern ConfigProgram g_config;
extern Settings g_settings;
