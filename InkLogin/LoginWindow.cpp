/*
 * Runs the login screen's main window. Each message first re-applies full screen; then the
 * procedure paints, verifies, toggles the owner card, or hands the lock messages to the lockout
 * functions. The first paint draws the skin, calendar, clock and gauges and makes the pad and both
 * buttons, which post MSG_OWNER_INFO_TOGGLE and MSG_LOGIN back here. While the owner card is open,
 * the pad and the Login button are out of use.
 */
#include "InkLogin/LoginWindow.h"

#include <string.h>

#include "toolkit/CopyBitmap.h"
#include "InkLogin/Dashboard.h"
#include "toolkit/DrawLabel.h"
#include "InkLogin/InkLoginResources.h"
#include "InkLogin/LockStateStore.h"
#include "InkLogin/LoginMessages.h"
#include "InkLogin/LoginScreen.h"
#include "InkLogin/OwnerInfoDialog.h"
#include "toolkit/ProgramDirectory.h"

namespace {

constexpr int kOwnerNameX = 35, kOwnerNameY = 299;
// Milliseconds that Verify waits after starting the match sound.
constexpr int kMatchWait = 500;
constexpr UINT kSoundFlags = SND_FILENAME | SND_ASYNC;

// Without a skin, the whole 240 by 320 screen is painted white instead, so no earlier picture
// shows through.
void CopySkin(HDC dc) {
    if (g_login.skin == nullptr) {
        const RECT screen = {0, 0, 240, 320};
        FillRect(dc, &screen, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return;
    }
    CopyBitmap(dc, 0, 0, 240, 320, g_login.skin, 0, 0);
}

// The controls are made at the first paint, in the order pad, owner button,
// Login button.
void CreatePad() {
    std::unique_ptr<SignRecognizer>& pad = g_login.controls.recognizer;
    // Made once only, because the template in g_login.samples is handed over to the pad here.
    if (pad == nullptr) {
        pad = std::make_unique<SignRecognizer>(u"InkLogin Sign Reconizer", WS_CHILD | WS_VISIBLE,
                                               g_login.mainWindow, g_login.instance);
        pad->SetBackground(g_login.skin);
        pad->Create(TRUE, std::move(g_login.samples));
    }
}

void CreateOwnerButton(const RECT& client) {
    std::unique_ptr<IconButton>& button = g_login.controls.ownerButton;
    if (button == nullptr) {
        // A 24 by 18 button at (5, 297) from the client's corner, near the bottom of the 320-pixel
        // screen. It carries MSG_OWNER_INFO_TOGGLE, the message that ToggleOwnerCard answers.
        button = std::make_unique<IconButton>(
            u"InkLogin Owner Button", WS_CHILD | WS_VISIBLE, client.left + 5, client.top + 297, 24,
            18, g_login.mainWindow, g_login.instance, MSG_OWNER_INFO_TOGGLE);
        button->SetIcons(0, 0, 24, 18, IDI_OWNER, IDI_OWNER_PRESSED, IDI_OWNER_DISABLED);
        button->SetBackground(g_login.skin, 0, 0);
        button->SetFill(FALSE);
        button->Create(TRUE);
    }
}

void CreateLoginButton(const RECT& client) {
    std::unique_ptr<IconButton>& button = g_login.controls.loginButton;
    if (button == nullptr) {
        // 59 by 18 at (176, 297), so its right edge is at 235 of 240. It carries MSG_LOGIN, which
        // runs Verify.
        button = std::make_unique<IconButton>(u"InkLogin Login Button", WS_CHILD | WS_VISIBLE,
                                              client.left + 176, client.top + 297, 59, 18,
                                              g_login.mainWindow, g_login.instance, MSG_LOGIN);
        button->SetIcons(0, 0, 59, 18, IDI_LOGIN, IDI_LOGIN_PRESSED, 0);
        button->SetBackground(g_login.skin, 0, 0);
        button->SetFill(FALSE);
        button->Create(TRUE);
    }
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client = {};
    GetClientRect(window, &client);
    // Drawing needs the device context, but the controls are made even when BeginPaint gives none,
    // so the screen still gets its pad and buttons.
    if (dc != nullptr) {
        CopySkin(dc);
        DrawCalendar();
        DrawClockFace(FALSE);
        DrawGauges(dc);
    }
    CreatePad();
    CreateOwnerButton(client);
    LPCWSTR owner = OwnerText(&g_login.ownerInfo, OWNER_NAME);
    // Without an owner record, no name is drawn.
    if (dc != nullptr && owner != nullptr) {
        DrawLabel(dc, owner, FALSE, kOwnerNameX, kOwnerNameY, RGB(0, 0, 0));
    }
    CreateLoginButton(client);
    EndPaint(window, &ps);
}

void Verify() {
    if (g_login.controls.loginButton != nullptr) {
        g_login.controls.loginButton->PaintReleased();
    }
    if (g_login.controls.recognizer == nullptr) {
        return;
    }
    // A match clears the stored failure count. The posted WM_DESTROY then makes the procedure post
    // the quit message.
    if (g_login.controls.recognizer->Verify(g_login.settings.Accuracy)) {
        WriteFailedAttempts(0);
        sndPlaySoundW(g_login.matchSound, kSoundFlags);
        // The match sound is heard before the screen goes away.
        Sleep(kMatchWait);
        PostMessageW(g_login.mainWindow, WM_DESTROY, 0, 0);
        return;
    }
    sndPlaySoundW(g_login.failedSound, kSoundFlags);
    // With maxAttempts of 3, the third failure gives a count of 3, which reaches the limit and
    // posts MSG_LOCK; a maxAttempts of 0 never locks.
    ++g_login.attemptCount;
    // Stored before the lock is asked for, so that a restart at any point
    // after this failure still counts it.
    WriteFailedAttempts(g_login.attemptCount);
    if (g_login.settings.maxAttempts > 0 && g_login.attemptCount >= g_login.settings.maxAttempts) {
        PostMessageW(g_login.mainWindow, MSG_LOCK, 0, 0);
    }
    // MSG_SIGN_BEGIN disables the owner button; each failure makes it usable again.
    if (g_login.controls.ownerButton != nullptr) {
        g_login.controls.ownerButton->Enable();
    }
}

void ToggleOwnerCard() {
    if (g_login.controls.ownerButton != nullptr) {
        g_login.controls.ownerButton->PaintReleased();
    }
    // Closing deletes the card and gives the pad and the Login button back; opening, below, makes
    // a new card each time.
    if (g_login.ownerDialogOpen) {
        g_login.ownerDialogOpen = FALSE;
        g_login.controls.ownerDialog.reset();
        if (g_login.controls.recognizer != nullptr) {
            g_login.controls.recognizer->EnableCapture();
        }
        if (g_login.controls.loginButton != nullptr) {
            g_login.controls.loginButton->Enable();
        }
        return;
    }
    g_login.ownerDialogOpen = TRUE;
    g_login.controls.ownerDialog = std::make_unique<OwnerInfoDialog>(
        u"Owner Info Dialog", WS_CHILD | WS_VISIBLE, g_login.mainWindow, g_login.instance);
    const OwnerInfo* info = &g_login.ownerInfo;
    g_login.controls.ownerDialog->SetTexts(
        OwnerText(info, OWNER_NAME), OwnerText(info, OWNER_COMPANY), OwnerText(info, OWNER_ADDRESS),
        OwnerText(info, OWNER_TELEPHONE), OwnerText(info, OWNER_EMAIL));
    // The card is raised above the pad and the buttons only when it was made.
    HWND card = g_login.controls.ownerDialog->Create(TRUE, g_programDirectory);
    if (card != nullptr) {
        SetWindowPos(card, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    }
    if (g_login.controls.recognizer != nullptr) {
        g_login.controls.recognizer->DisableCapture();
    }
    if (g_login.controls.loginButton != nullptr) {
        g_login.controls.loginButton->Disable();
    }
}

}  // namespace

LRESULT CALLBACK LoginWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Applied at every message, so the taskbar, input-panel button and start icon are hidden again
    // whenever anything has shown them.
    SHFullScreen(window, LOGIN_FULL_SCREEN);
    switch (message) {
        case WM_CREATE:
            memset(&g_login.activation, 0, sizeof(g_login.activation));
            g_login.activation.cbSize = 12;
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_ACTIVATE:
            // Passes on the activation info that was cleared at WM_CREATE.
            SHHandleWMActivate(window, wParam, lParam, &g_login.activation, 0);
            return 0;
        case WM_PAINT:
            Paint(window);
            return 0;
        case MSG_LOGIN:
            Verify();
            return 0;
        case MSG_OWNER_INFO_TOGGLE:
            ToggleOwnerCard();
            return 0;
        case MSG_SIGN_BEGIN:
            if (g_login.controls.ownerButton != nullptr) {
                g_login.controls.ownerButton->Disable();
            }
            return 0;
        case MSG_LOCK:
            StartLock();
            return 0;
        case MSG_UNLOCK:
            EndLock();
            return 0;
        case MSG_HARD_RESET:
            HardReset();
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}
