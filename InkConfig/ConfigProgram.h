// The configuration program's state: one main window per device, kept in
// plain process-wide data as the program's window procedures find it.
#pragma once

#include <memory>

#include "toolkit/DigitSpin.h"
#include "settings/HardwareKeys.h"
#include "toolkit/IconButton.h"
#include "toolkit/InfoDialog.h"
#include "toolkit/ListTable.h"
#include "toolkit/PopupList.h"
#include "toolkit/PreviewDialog.h"
#include "settings/Settings.h"
#include "InkConfig/SignaturePage.h"
#include "InkConfig/SkinCatalogue.h"
#include "aygshell.h"
#include "windows.h"

// Taskbar and input-panel button hidden, re-applied at every message of the
// main window.
constexpr DWORD CONFIG_FULL_SCREEN = SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON;

// The four choice lists of the options page.
enum ChoiceListId { ATTEMPT_LIST, TIMELOCK_LIST, PROMPT_LIST, HWKEY_LIST, CHOICE_LISTS };

// The options page's controls and the overlays, made as they are first
// needed; each is deleted by resetting it, all of them at once (in this
// order) when the program ends.
struct ConfigControls {
    std::unique_ptr<IconButton> skinButton;
    std::unique_ptr<IconButton> previewButton;
    std::unique_ptr<IconButton> attemptButton;
    std::unique_ptr<IconButton> timeLockButton;
    std::unique_ptr<IconButton> promptButton;
    std::unique_ptr<IconButton> hwKeyButton;
    std::unique_ptr<DigitSpin> syncSpin;
    std::unique_ptr<SignaturePage> signaturePage;  // made the first time it is shown, then kept
    std::unique_ptr<IconButton> closeButton;
    std::unique_ptr<IconButton> infoButton;

    // Overlays: each exists only while open.
    std::unique_ptr<ListTable> skinList;
    std::unique_ptr<PreviewDialog> preview;
    std::unique_ptr<PopupList> choiceList[CHOICE_LISTS];
    std::unique_ptr<InfoDialog> infoDialog;
};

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

    ConfigControls controls;
    BOOL signaturePageShown;
    BOOL skinListOpen;
    BOOL previewOpen;
    BOOL choiceListOpen[CHOICE_LISTS];
    BOOL infoOpen;

    SHACTIVATEINFO activation;
};

extern ConfigProgram g_config;
extern Settings g_settings;
