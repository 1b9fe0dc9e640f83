/*
 * Builds and runs the options page of the main window. Its buttons and the sync digit spin are
 * made on the first paint and then kept. The skin list, the four choice lists, the preview and the
 * info dialog are overlays. Each overlay is made when its toggle message arrives with its g_config
 * flag clear, and destroyed by resetting its pointer when the same message arrives again. While
 * the skin list or a choice list is open, the other option buttons and the spin are disabled. A
 * choice is written into g_settings and relabels its button, and the list's toggle is posted so
 * the list closes after the handler returns.
 */
#include "InkConfig/OptionsPage.h"

#include "settings/Choices.h"
#include "InkConfig/ConfigMessages.h"
#include "toolkit/DrawLabel.h"
#include "InkConfig/InkConfigResources.h"
#include "toolkit/Palette.h"
#include "toolkit/ProgramDirectory.h"
#include "InkConfig/SignaturePage.h"

namespace {

constexpr int kRowHeight = 18;
constexpr int kSkinRowsShown = 5;
constexpr int kLabelChars = 64;
constexpr int kScreenBottom = 320;
constexpr int kHardwareKeyListTop = 219;
constexpr COLORREF kLabelPressed = RGB(255, 0, 0);
constexpr COLORREF kLabelDisabled = RGB(200, 200, 200);

// Where each choice list opens, what it offers and what it posts.
struct ChoiceListPlace {
    LPCWSTR name;
    int x, y, width;
    const ChoiceTable* table;  // none for the hardware keys
    UINT command;
};

// Indexed by ChoiceListId, so the rows keep the enum's order. Each y is where a list opens unless
// the list would pass the screen's bottom, as MakeChoiceList works out.
const ChoiceListPlace kChoiceLists[CHOICE_LISTS] = {
    {u"Attempt Popup", 33, 135, 90, &kMaxAttemptsChoices, MSG_ATTEMPT_CHOSEN},
    {u"Time Lock Popup", 128, 135, 90, &kTimeLockChoices, MSG_TIMELOCK_CHOSEN},
    // The prompt list shares the attempts list's name; the two are never open
    // together.
    {u"Attempt Popup", 33, 177, 90, &kPromptChoices, MSG_PROMPT_CHOSEN},
    {u"HWKey Popup", 33, kHardwareKeyListTop, 90, nullptr, MSG_HWKEY_CHOSEN},
};

// Also indexed by ChoiceListId; each message both opens and closes its list.
const UINT kToggleMessage[CHOICE_LISTS] = {MSG_ATTEMPT_POPUP_TOGGLE, MSG_TIMELOCK_POPUP_TOGGLE,
                                           MSG_PROMPT_POPUP_TOGGLE, MSG_HWKEY_POPUP_TOGGLE};

// The labels the page's picture holds, for a page drawn without it.
struct PageLabel {
    LPCWSTR text;
    int x, y;
    BOOL heading;
};

// Drawn only by DrawBarePage, which paints when bk_opt.bmp gave no bitmap; the heading flag picks
// the style DrawLabel uses.
const PageLabel kPageLabels[] = {
    {u"InkConfig", 8, 8, TRUE},           {u"Skin", 33, 60, FALSE},
    {u"Failed attempts", 33, 102, FALSE}, {u"Lock time", 128, 102, FALSE},
    {u"Password prompt", 33, 144, FALSE}, {u"Hardware key", 33, 186, FALSE},
    {u"Sync password", 33, 237, FALSE},   {u"Options", 14, 278, FALSE},
    {u"Signature", 84, 278, FALSE},
};

// Makes one visible child button of the main window carrying `command`, drawn over the options
// bitmap at the page's origin. A null label leaves an icon only. Otherwise the text sits at offset
// (10, 1): black, red when pressed, grey when disabled.
std::unique_ptr<IconButton> MakeOptionButton(LPCWSTR name, int x, int y, int cx, int cy,
                                             UINT command, WORD released, WORD pressed,
                                             WORD disabled, LPCWSTR label) {
    auto button = std::make_unique<IconButton>(name, WS_CHILD | WS_VISIBLE, x, y, cx, cy,
                                               g_config.mainWindow, g_config.instance, command);
    button->SetIcons(0, 0, cx, cy, released, pressed, disabled);
    button->SetBackground(g_config.optionsBitmap, 0, 0);
    if (label != nullptr) {
        button->SetLabel(10, 1, label, kBlack, kLabelPressed, kLabelDisabled, FALSE);
    }
    button->SetFill(FALSE);
    button->Create(TRUE);
    return button;
}

void MakeOnce(std::unique_ptr<IconButton>& button, LPCWSTR name, int x, int y, int cx, int cy,
              UINT command, WORD released, WORD pressed, WORD disabled, LPCWSTR label) {
    // Only the first call makes the button, so the label passed on later paints is ignored;
    // changed settings reach the button through SetText instead.
    if (button == nullptr) {
        button = MakeOptionButton(name, x, y, cx, cy, command, released, pressed, disabled, label);
    }
}

// The six option buttons in their order: skin, preview, attempts, time
// lock, prompt, hardware key.
constexpr int kOptionButtons = 6;

// Buttons not yet made come out null, and every caller skips them.
void OptionButtons(IconButton* (&buttons)[kOptionButtons]) {
    const ConfigControls& controls = g_config.controls;
    buttons[0] = controls.skinButton.get();
    buttons[1] = controls.previewButton.get();
    buttons[2] = controls.attemptButton.get();
    buttons[3] = controls.timeLockButton.get();
    buttons[4] = controls.promptButton.get();
    buttons[5] = controls.hwKeyButton.get();
}

IconButton* ChoiceButton(ChoiceListId list) {
    switch (list) {
        case ATTEMPT_LIST:
            return g_config.controls.attemptButton.get();
        case TIMELOCK_LIST:
            return g_config.controls.timeLockButton.get();
        case PROMPT_LIST:
            return g_config.controls.promptButton.get();
        // HWKEY_LIST falls here.
        default:
            return g_config.controls.hwKeyButton.get();
    }
}

void Released(IconButton* button) {
    if (button != nullptr) {
        button->PaintReleased();
    }
}

// While a list is open only it, the information and the close buttons
// answer: every other option button and the spin are disabled.
void EnableOthers(const IconButton* owner, BOOL enable) {
    IconButton* buttons[kOptionButtons];
    OptionButtons(buttons);
    for (IconButton* button : buttons) {
        // The owner stays enabled so a second press closes its list; buttons not yet made are
        // skipped.
        if (button == nullptr || button == owner) {
            continue;
        }
        if (enable) {
            button->Enable();
        } else {
            button->Disable();
        }
    }
    if (g_config.controls.syncSpin != nullptr) {
        g_config.controls.syncSpin->SetEnabled(enable);
    }
}

void RaiseToTop(HWND window) {
    if (window != nullptr) {
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    }
}

std::unique_ptr<PopupList> MakeChoiceList(ChoiceListId list) {
    const ChoiceListPlace& place = kChoiceLists[list];
    // Each table row becomes one item; the hardware key list has one item per key plus a final
    // none.
    const int items = place.table != nullptr ? place.table->count : g_config.hardwareKeys.count + 1;
    const int height = items * kRowHeight + 4;
    int y = place.y;
    // A list that would run past the bottom is lifted to end at it. With 5 hardware keys there are
    // 6 rows, so the height is 6 * 18 + 4 = 112. Since 219 + 112 = 331 > 320, the list opens at
    // 208.
    if (y + height > kScreenBottom) {
        y = kScreenBottom - height;
    }
    auto popup =
        std::make_unique<PopupList>(place.name, WS_CHILD | WS_VISIBLE, place.x, y, place.width,
                                    height, g_config.mainWindow, g_config.instance, items);
    if (place.table != nullptr) {
        for (int i = 0; i < items; ++i) {
            popup->AddItem(place.table->choices[i].label, place.command, 0, FALSE);
        }
    } else {
        for (int i = 0; i < g_config.hardwareKeys.count; ++i) {
            popup->AddItem(g_config.hardwareKeys.names[i], place.command, 0, FALSE);
        }
        popup->AddItem(u"none", place.command, 0, FALSE);
    }
    popup->Create(TRUE, kRowHeight);
    return popup;
}

// The selected row of the closing skin list becomes the chosen skin.
void TakeSkinSelection() {
    // Reads the list, so this must run before the list is reset. A negative row, a row past the
    // catalogue, or the skin already chosen changes nothing.
    const int row = g_config.controls.skinList->GetSelected();
    if (row == g_settings.skinIndex || row < 0 || row >= g_config.skins.count) {
        return;
    }
    // Truncated to PK_TEXT_CHARS - 1 characters and terminated; skinIndex is kept in step with the
    // name.
    wcsncpy(g_settings.Skin, g_config.skins.entries[row].name, PK_TEXT_CHARS - 1);
    g_settings.Skin[PK_TEXT_CHARS - 1] = 0;
    g_settings.skinIndex = row;
    g_config.controls.skinButton->SetText(g_settings.Skin);
}

void SetButtonText(IconButton* button, LPCWSTR text) {
    if (button != nullptr) {
        button->SetText(text);
    }
}

// Closes the list (after this handler) and, for a row of its table, stores
// the row's number in `setting` and labels the list's button with it.
void ApplyChoice(ChoiceListId list, int index, LONG* setting,
                 void (*label)(LONG stored, WCHAR* text, int chars)) {
    // Posted before the range check, so even an out-of-range index closes the list. As a post, it
    // is handled only after this handler returns.
    PostMessageW(g_config.mainWindow, kToggleMessage[list], 0, 0);
    // Only the three lists with a table come here; the hardware key list has ChooseHardwareKey.
    const ChoiceTable& table = *kChoiceLists[list].table;
    if (index < 0 || index >= table.count) {
        return;
    }
    *setting = ChoiceNumber(table, index, *setting);
    WCHAR text[kLabelChars];
    label(*setting, text, kLabelChars);
    SetButtonText(ChoiceButton(list), text);
}

}  // namespace

void HardwareKeyLabel(const HardwareKeyList* keys, LONG index, WCHAR* label, int chars) {
    // The stored index picks the text: negative gives none, a known key gives its name, and an
    // index past the list (for example 7 with 3 keys) shows as key 7.
    if (index < 0) {
        swprintf(label, chars, u"none");
    } else if (index < keys->count) {
        swprintf(label, chars, u"%s", keys->names[index]);
    } else {
        swprintf(label, chars, u"key %d", static_cast<int>(index));
    }
}

void DrawBarePage(HDC dc) {
    // Fills the whole 240 by 320 page white and writes each label at its place in black.
    const RECT page = {0, 0, 240, 320};
    FillRect(dc, &page, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    for (const PageLabel& label : kPageLabels) {
        DrawLabel(dc, label.text, label.heading, label.x, label.y, kBlack);
    }
}

void CreateOptionControls() {
    // Runs on every paint. The labels are rebuilt each time, but MakeOnce uses them only when a
    // button is first made.
    WCHAR label[kLabelChars];
    MakeOnce(g_config.controls.skinButton, u"Skin Button", 33, 76, 122, 18, MSG_SKIN_LIST_TOGGLE,
             IDI_SKIN_BOX, IDI_SKIN_BOX_PRESSED, 0, g_settings.Skin);
    MakeOnce(g_config.controls.previewButton, u"Preview Skin Button", 160, 76, 58, 18,
             MSG_PREVIEW_TOGGLE, IDI_PREVIEW, IDI_PREVIEW_PRESSED, IDI_PREVIEW_DISABLED, nullptr);
    MaxAttemptsLabel(g_settings.maxAttempts, label, kLabelChars);
    MakeOnce(g_config.controls.attemptButton, u"Attempt Button", 33, 118, 90, 18,
             MSG_ATTEMPT_POPUP_TOGGLE, IDI_CHOICE_BOX, IDI_CHOICE_BOX_PRESSED, 0, label);
    TimeLockLabel(g_settings.timeLock, label, kLabelChars);
    MakeOnce(g_config.controls.timeLockButton, u"Time Lock Button", 128, 118, 90, 18,
             MSG_TIMELOCK_POPUP_TOGGLE, IDI_CHOICE_BOX, IDI_CHOICE_BOX_PRESSED, 0, label);
    PromptLabel(g_settings.prompt, label, kLabelChars);
    MakeOnce(g_config.controls.promptButton, u"Prompt Button", 33, 160, 90, 18,
             MSG_PROMPT_POPUP_TOGGLE, IDI_CHOICE_BOX, IDI_CHOICE_BOX_PRESSED, 0, label);
    HardwareKeyLabel(&g_config.hardwareKeys, g_settings.MHWKey, label, kLabelChars);
    MakeOnce(g_config.controls.hwKeyButton, u"HW Key Button", 33, 202, 90, 18,
             MSG_HWKEY_POPUP_TOGGLE, IDI_CHOICE_BOX, IDI_CHOICE_BOX_PRESSED, 0, label);
    if (g_config.controls.syncSpin == nullptr) {
        g_config.controls.syncSpin =
            std::make_unique<DigitSpin>(u"Spin Control Sync PW", WS_CHILD | WS_VISIBLE, 122, 230,
                                        g_config.mainWindow, g_config.instance);
        g_config.controls.syncSpin->SetBackground(g_config.optionsBitmap, 0, 0);
        // The spin starts from SyncPW read as a number. It is made only once, like the buttons,
        // and ExitSequence reads its digits back.
        g_config.controls.syncSpin->Create(TRUE, SYNC_PW_DIGITS, _wtoi(g_settings.SyncPW), TRUE,
                                           TRUE);
    }
    MakeOnce(g_config.controls.infoButton, u"InkConfig Info Button", 197, 300, 16, 16,
             MSG_INFO_TOGGLE, IDI_INFO, IDI_INFO_PRESSED, 0, nullptr);
    // Carries WM_DESTROY as its command, which the window procedure turns into PostQuitMessage.
    // That ends the message loop, and the exit sequence runs.
    MakeOnce(g_config.controls.closeButton, u"Close APP Button", 220, 300, 16, 16, WM_DESTROY,
             IDI_CLOSE, IDI_CLOSE_PRESSED, IDI_CLOSE_DISABLED, nullptr);
}

void ToggleSkinList() {
    // Drawn released first, whether the list opens or closes.
    Released(g_config.controls.skinButton.get());
    if (g_config.skinListOpen) {
        g_config.skinListOpen = FALSE;
        // The selection is taken while the list still exists. The list's own command is this same
        // toggle, so a choice in it closes it through here.
        TakeSkinSelection();
        g_config.controls.skinList.reset();
        EnableOthers(g_config.controls.skinButton.get(), TRUE);
        return;
    }
    g_config.skinListOpen = TRUE;
    g_config.controls.skinList = std::make_unique<ListTable>(
        u"SkinImages List Bar", WS_CHILD | WS_VISIBLE, 33, 93, 122, kSkinRowsShown * kRowHeight + 2,
        g_config.mainWindow, g_config.instance, MSG_SKIN_LIST_TOGGLE);
    g_config.controls.skinList->SetRows(g_config.skins.entries, sizeof(SkinEntry),
                                        g_settings.skinIndex, g_config.skins.count);
    // Create returns the list's window, which is raised so it lies over the controls beneath it.
    RaiseToTop(g_config.controls.skinList->Create(TRUE, kSkinRowsShown));
    EnableOthers(g_config.controls.skinButton.get(), FALSE);
}

void ToggleChoiceList(ChoiceListId list) {
    IconButton* owner = ChoiceButton(list);
    Released(owner);
    // The flag and the pointer change together, so the flag tells whether the list exists.
    if (g_config.choiceListOpen[list]) {
        g_config.choiceListOpen[list] = FALSE;
        g_config.controls.choiceList[list].reset();
        EnableOthers(owner, TRUE);
        return;
    }
    g_config.choiceListOpen[list] = TRUE;
    g_config.controls.choiceList[list] = MakeChoiceList(list);
    RaiseToTop(g_config.controls.choiceList[list]->Window());
    EnableOthers(owner, FALSE);
}

void TogglePreview() {
    Released(g_config.controls.previewButton.get());
    if (g_config.previewOpen) {
        g_config.previewOpen = FALSE;
        g_config.controls.preview.reset();
        return;
    }
    g_config.previewOpen = TRUE;
    g_config.controls.preview =
        std::make_unique<PreviewDialog>(u"Preview Skin Dlg", WS_CHILD | WS_VISIBLE,
                                        g_config.mainWindow, g_config.instance, MSG_PREVIEW_TOGGLE);
    WCHAR path[MAX_PATH];
    // The preview opens on the program directory's skin folder with the current skin's name
    // appended, so skinIndex must be a valid catalogue row here. The preview disables no other
    // button.
    swprintf(path, u"%s\\%s\\%s", g_programDirectory, u"skin",
             g_config.skins.entries[g_settings.skinIndex].name);
    RaiseToTop(g_config.controls.preview->Create(TRUE, path));
}

void ToggleInfoDialog() {
    Released(g_config.controls.infoButton.get());
    // Unlike the lists, the info dialog disables nothing and is not raised.
    if (g_config.infoOpen) {
        g_config.infoOpen = FALSE;
        g_config.controls.infoDialog.reset();
        return;
    }
    g_config.infoOpen = TRUE;
    g_config.controls.infoDialog =
        std::make_unique<InfoDialog>(u"Info Dialog", WS_CHILD | WS_VISIBLE, g_config.mainWindow,
                                     g_config.instance, MSG_INFO_TOGGLE);
    g_config.controls.infoDialog->Create(TRUE);
}

void ChooseAttempts(int index) {
    ApplyChoice(ATTEMPT_LIST, index, &g_settings.maxAttempts, MaxAttemptsLabel);
}

void ChooseTimeLock(int index) {
    ApplyChoice(TIMELOCK_LIST, index, &g_settings.timeLock, TimeLockLabel);
}

void ChoosePrompt(int index) {
    ApplyChoice(PROMPT_LIST, index, &g_settings.prompt, PromptLabel);
    // Any row, even one the list does not have, passes the period on.
    WritePromptPeriod(g_settings.prompt);
}

void ChooseHardwareKey(int index) {
    // Posted first, so the list closes whatever the index.
    PostMessageW(g_config.mainWindow, MSG_HWKEY_POPUP_TOGGLE, 0, 0);
    const HardwareKeyList* keys = &g_config.hardwareKeys;
    // Only the rows of the list: the keys, then "none".
    if (index == g_settings.MHWKey || index < 0 || index > keys->count) {
        return;
    }
    // The previously chosen key is restored before another is assigned or none is chosen. With 3
    // keys, for example, index 3 is the none row and is stored as -1.
    if (g_settings.MHWKey >= 0) {
        RestoreHardwareKey(keys, g_settings.MHWKey);
    }
    if (index == keys->count) {
        g_settings.MHWKey = -1;
        SetButtonText(g_config.controls.hwKeyButton.get(), u"none");
        return;
    }
    g_settings.MHWKey = index;
    SetButtonText(g_config.controls.hwKeyButton.get(), keys->names[index]);
    AssignHardwareKey(keys, index, g_programDirectory);
}

BOOL CloseOpenOverlay() {
    // Closes at most one overlay per tap, checked in order: skin list, preview, then choice lists.
    // The info dialog is not among them, so with only it open the result is FALSE and the tap goes
    // on to the tab check.
    if (g_config.skinListOpen) {
        PostMessageW(g_config.mainWindow, MSG_SKIN_LIST_TOGGLE, 0, 0);
        return TRUE;
    }
    if (g_config.previewOpen) {
        PostMessageW(g_config.mainWindow, MSG_PREVIEW_TOGGLE, 0, 0);
        return TRUE;
    }
    for (int list = 0; list < CHOICE_LISTS; ++list) {
        if (g_config.choiceListOpen[list]) {
            PostMessageW(g_config.mainWindow, kToggleMessage[list], 0, 0);
            return TRUE;
        }
    }
    return FALSE;
}

void DeleteOptionControls() {
    // Assigning an empty set resets each pointer in member order, destroying every control and
    // open overlay. The open flags in g_config are left as they were.
    g_config.controls = ConfigControls{};
}
