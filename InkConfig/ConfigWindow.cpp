/*
 * Handles every message of the main window, re-applying full-screen mode first. Paints draw the
 * options page from its bitmap or from bare labels, and they make the option controls. Taps close
 * an overlay or open the signature page, and the private messages go to the options page's
 * handlers. MSG_SIGNATURE_TAB shows or hides the signature page according to
 * g_config.signaturePageShown. The page is made once and afterwards only shown or hidden; hiding
 * copies its security switch, level and comparison back into g_settings.
 */
#include "InkConfig/ConfigWindow.h"

#include <string.h>

#include "InkConfig/ConfigMessages.h"
#include "InkConfig/ConfigProgram.h"
#include "toolkit/CopyBitmap.h"
#include "InkConfig/OptionsPage.h"
#include "settings/SecurityModule.h"
#include "InkConfig/SignaturePage.h"

namespace {

// The options page's tab area that shows the signature page, bounds inclusive.
constexpr int kTabLeft = 73, kTabRight = 144, kTabTop = 277, kTabBottom = 292;

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (dc != nullptr) {
        if (g_config.optionsBitmap != nullptr) {
            CopyBitmap(dc, 0, 0, 240, 320, g_config.optionsBitmap, 0, 0);
        } else {
            DrawBarePage(dc);
        }
    }
    // Reached on every paint, even without a device context. Each control is made only on the
    // first call, so later paints leave the controls alone.
    CreateOptionControls();
    EndPaint(window, &ps);
}

void Tap(int x, int y) {
    // A tap while an overlay is open only closes it. The tab area is checked only when none is
    // open; a tap at (100, 280), for example, falls inside x 73 to 144 and y 277 to 292.
    if (CloseOpenOverlay()) {
        return;
    }
    if (x >= kTabLeft && x <= kTabRight && y >= kTabTop && y <= kTabBottom) {
        PostMessageW(g_config.mainWindow, MSG_SIGNATURE_TAB, kTabOptions, 0);
    }
}

void ShowSignaturePage() {
    g_config.signaturePageShown = TRUE;
    std::unique_ptr<SignaturePage>& page = g_config.controls.signaturePage;
    if (page == nullptr) {
        page = std::make_unique<SignaturePage>(u"Signature Tab", WS_CHILD | WS_VISIBLE,
                                               g_config.mainWindow, g_config.instance,
                                               g_settings.Accuracy, g_settings.SecurityEnable);
        page->SetSounds(g_config.matchSound, g_config.failedSound);
        page->SetComparison(g_settings.Comparison, g_settings.comparisonPresent);
        page->Create(TRUE, g_config.signatureBitmap, g_config.templatePresent);
    } else {
        ShowWindow(page->Window(), SW_SHOW);
    }
    // Raised whether it is new or reused, so the page lies above the option controls.
    SetWindowPos(page->Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

void HideSignaturePage(WPARAM reason) {
    g_config.signaturePageShown = FALSE;
    // The page exists here: this runs only while signaturePageShown is TRUE, and ShowSignaturePage
    // makes the page whenever it sets that flag.
    const SignaturePage& page = *g_config.controls.signaturePage;
    ShowWindow(page.Window(), SW_HIDE);
    g_settings.SecurityEnable = page.SecurityEnable();
    g_settings.Accuracy = page.Level();
    g_settings.Comparison = page.Comparison();
    // The close reason also ends the program. The posted WM_DESTROY quits the message loop, and
    // the values copied just above are the ones the exit saves.
    if (reason == kTabClose) {
        PostMessageW(g_config.mainWindow, WM_DESTROY, 0, 0);
    }
}

}  // namespace

LRESULT CALLBACK ConfigWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    SHFullScreen(window, CONFIG_FULL_SCREEN);
    switch (message) {
        case WM_CREATE:
            memset(&g_config.activation, 0, sizeof(g_config.activation));
            g_config.activation.cbSize = 12;
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_ACTIVATE:
            SHHandleWMActivate(window, wParam, lParam, &g_config.activation, 0);
            return 0;
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_LBUTTONDOWN:
            Tap(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case MSG_INFO_TOGGLE:
            ToggleInfoDialog();
            return 0;
        case MSG_SKIN_LIST_TOGGLE:
            ToggleSkinList();
            return 0;
        case MSG_ATTEMPT_POPUP_TOGGLE:
            ToggleChoiceList(ATTEMPT_LIST);
            return 0;
        case MSG_TIMELOCK_POPUP_TOGGLE:
            ToggleChoiceList(TIMELOCK_LIST);
            return 0;
        case MSG_PROMPT_POPUP_TOGGLE:
            ToggleChoiceList(PROMPT_LIST);
            return 0;
        case MSG_HWKEY_POPUP_TOGGLE:
            ToggleChoiceList(HWKEY_LIST);
            return 0;
        case MSG_ATTEMPT_CHOSEN:
            ChooseAttempts(static_cast<int>(wParam));
            return 0;
        case MSG_TIMELOCK_CHOSEN:
            ChooseTimeLock(static_cast<int>(wParam));
            return 0;
        case MSG_PROMPT_CHOSEN:
            ChoosePrompt(static_cast<int>(wParam));
            return 0;
        case MSG_HWKEY_CHOSEN:
            ChooseHardwareKey(static_cast<int>(wParam));
            return 0;
        case MSG_SIGNATURE_TAB:
            if (g_config.signaturePageShown) {
                HideSignaturePage(wParam);
            } else {
                ShowSignaturePage();
            }
            return 0;
        case MSG_PREVIEW_TOGGLE:
            TogglePreview();
            return 0;
        case MSG_REMOVE_SECURITY:
            // Removes the protection at once, without waiting for the program's exit.
            RemoveSecurityModule(g_settings.devicePassword);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}
