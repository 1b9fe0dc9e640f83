/*
 * Paints and runs the menu's window. Each paint ANDs a grey bitmap over the whole 240 by 320
 * window and draws the panel. The first result is kept in g_menu.savedScreen, and any of the five
 * buttons not yet made is then created with that bitmap as its background. Taps that miss the
 * buttons either toggle tray mode or, outside the panel, post a close request. Button commands go
 * to MenuActions, and a close request hides the window in tray mode or otherwise ends the message
 * loop.
 */
#include "InkLogout/MenuWindow.h"

#include <string.h>

#include "toolkit/CopyBitmap.h"
#include "InkLogout/InkLogoutResources.h"
#include "InkLogout/LogoutMenu.h"
#include "InkLogout/LogoutMessages.h"
#include "InkLogout/MenuActions.h"
#include "toolkit/ResourceIcon.h"
#include "InkLogout/TrayIcon.h"

namespace {

constexpr int kScreenWidth = 240, kScreenHeight = 320;
// The panel is 232 by 130 pixels at (4, 186); Tap counts its edges as inside.
constexpr RECT kPanel = {4, 186, 236, 316};
// A 14 by 12 box; ToggleTrayMode restores exactly this area from the saved screen to erase the
// mark.
constexpr RECT kCheckMark = {14, 295, 28, 307};

struct ButtonPlace {
    LPCWSTR name;
    int x, y, width, height;
    WORD released, pressed;
    UINT command;
};

// The four action buttons are 32 pixels square, 51 pixels apart on the row at y 236, and placed
// relative to the client area's top left.
constexpr ButtonPlace kLogout = {u"Logout Button",   28,        236, 32, 32, IDI_LOGOUT,
                                 IDI_LOGOUT_PRESSED, MSG_LOGOUT};
constexpr ButtonPlace kTurnoff = {u"Turnoff Button",   79,          236, 32, 32, IDI_TURNOFF,
                                  IDI_TURNOFF_PRESSED, MSG_TURN_OFF};
constexpr ButtonPlace kRestart = {u"Restart Button",   130,        236, 32, 32, IDI_RESTART,
                                  IDI_RESTART_PRESSED, MSG_RESTART};
constexpr ButtonPlace kConfig = {u"Config Button",   181,       236, 32, 32, IDI_CONFIG,
                                 IDI_CONFIG_PRESSED, MSG_CONFIG};
// Cancel posts MSG_CLOSE_MENU, which is the WM_DESTROY number, so its click goes through Close
// like any other close request.
constexpr ButtonPlace kCancel = {u"Cancel Button",   171,           293, 59, 18, IDI_CANCEL,
                                 IDI_CANCEL_PRESSED, MSG_CLOSE_MENU};

// ANDs bitmap 136, grey 128 in every channel, over the window: each channel
// of what the screen showed keeps only its top bit.
void DarkenScreen(HDC dc) {
    HBITMAP darken = LoadBitmapW(g_menu.instance, MAKEINTRESOURCEW(IDB_DARKEN));
    if (darken == nullptr) {
        return;
    }
    // For example, a channel of 200 (binary 11001000) becomes 128, and one of 100 becomes 0.
    CopyBitmap(dc, 0, 0, kScreenWidth, kScreenHeight, darken, 0, 0, SRCAND);
    DeleteObject(darken);
}

// The screen as the first paint composed it, kept for the life of the process.
void SaveScreen(HDC dc) {
    if (g_menu.savedScreen != nullptr) {
        return;
    }
    HBITMAP saved = CreateCompatibleBitmap(dc, kScreenWidth, kScreenHeight);
    if (saved == nullptr) {
        return;
    }
    HDC copy = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(copy, saved);
    BitBlt(copy, 0, 0, kScreenWidth, kScreenHeight, dc, 0, 0, SRCCOPY);
    // The bitmap is selected out again before the memory DC is deleted, so it is free to be
    // selected into other device contexts later.
    SelectObject(copy, previous);
    DeleteDC(copy);
    g_menu.savedScreen = saved;
}

void MakeButtonOnce(std::unique_ptr<IconButton>& button, const ButtonPlace& place,
                    const RECT& client) {
    if (button != nullptr) {
        return;
    }
    button = std::make_unique<IconButton>(place.name, WS_CHILD | WS_VISIBLE, client.left + place.x,
                                          client.top + place.y, place.width, place.height,
                                          g_menu.mainWindow, g_menu.instance, place.command);
    button->SetIcons(0, 0, place.width, place.height, place.released, place.pressed, 0);
    // The background is whatever savedScreen holds at this moment, so the buttons must be made
    // after SaveScreen.
    button->SetBackground(g_menu.savedScreen, 0, 0);
    button->Create(TRUE);
}

void DrawCheckMark(HDC dc) {
    DrawResourceIcon(dc, g_menu.instance, IDI_CHECK_MARK, kCheckMark.left, kCheckMark.top,
                     kCheckMark.right - kCheckMark.left, kCheckMark.bottom - kCheckMark.top);
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client = {};
    GetClientRect(window, &client);
    if (dc != nullptr) {
        DarkenScreen(dc);
        DrawResourceIcon(dc, g_menu.instance, IDI_PANEL, kPanel.left, kPanel.top,
                         kPanel.right - kPanel.left, kPanel.bottom - kPanel.top);
        // Saved before the mark is drawn, so the saved screen never shows the mark and can later
        // be used to erase it.
        SaveScreen(dc);
    }
    MakeButtonOnce(g_menu.controls.logoutButton, kLogout, client);
    MakeButtonOnce(g_menu.controls.turnoffButton, kTurnoff, client);
    MakeButtonOnce(g_menu.controls.restartButton, kRestart, client);
    MakeButtonOnce(g_menu.controls.configButton, kConfig, client);
    if (dc != nullptr && g_menu.trayMode) {
        DrawCheckMark(dc);
    }
    MakeButtonOnce(g_menu.controls.cancelButton, kCancel, client);
    EndPaint(window, &ps);
}

// The mark is always erased first from the saved screen. Turning tray mode on then draws it again
// and installs the icon; turning it off only removes the icon. With no saved screen yet, nothing
// is erased.
void ToggleTrayMode() {
    HDC dc = GetDC(g_menu.mainWindow);
    if (dc != nullptr && g_menu.savedScreen != nullptr) {
        CopyBitmap(dc, kCheckMark.left, kCheckMark.top, kCheckMark.right - kCheckMark.left,
                   kCheckMark.bottom - kCheckMark.top, g_menu.savedScreen, kCheckMark.left,
                   kCheckMark.top);
    }
    if (g_menu.trayMode) {
        RemoveTrayIcon();
        g_menu.trayMode = FALSE;
    } else {
        if (dc != nullptr) {
            DrawCheckMark(dc);
        }
        AddTrayIcon();
        g_menu.trayMode = TRUE;
    }
    if (dc != nullptr) {
        ReleaseDC(g_menu.mainWindow, dc);
    }
}

// Taps on the buttons go to the buttons; this is the rest of the screen.
void Tap(LPARAM lParam) {
    const unsigned x = LOWORD(lParam);
    const unsigned y = HIWORD(lParam);
    // The tray box strip runs from x 13 to 148 and y 294 to 309, ending left of Cancel, which
    // starts at x 171.
    if (x > 12 && x < 149 && y > 293 && y < 310) {
        ToggleTrayMode();
    } else if (x < static_cast<unsigned>(kPanel.left) || x > static_cast<unsigned>(kPanel.right) ||
               y < static_cast<unsigned>(kPanel.top) || y > static_cast<unsigned>(kPanel.bottom)) {
        PostMessageW(g_menu.mainWindow, MSG_CLOSE_MENU, 0, 0);
    }
}

// A close request hides the menu in tray mode and ends it otherwise; the
// window's real destruction always ends it.
LRESULT Close(HWND window) {
    // destroying is set only by EndMenu, just before DestroyWindow, so the real WM_DESTROY falls
    // through to PostQuitMessage even in tray mode.
    if (g_menu.trayMode && !g_menu.destroying) {
        if (g_menu.controls.cancelButton != nullptr) {
            g_menu.controls.cancelButton->PaintReleased();
        }
        ShowWindow(window, SW_HIDE);
        return 1;
    }
    // Ends the GetMessageW loop in WinMain, which then frees the menu's controls and saved screen.
    PostQuitMessage(0);
    return 0;
}

void ShowFromTray(HWND window, WPARAM wParam, LPARAM lParam) {
    if (wParam == TRAY_ICON_ID && lParam == WM_LBUTTONDOWN) {
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
    }
}

}  // namespace

LRESULT CALLBACK MenuWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    SHFullScreen(window, LOGOUT_FULL_SCREEN);
    switch (message) {
        case WM_CREATE:
            // Resets the activation info that SHHandleWMActivate keeps across WM_ACTIVATE
            // messages.
            memset(&g_menu.activation, 0, sizeof(g_menu.activation));
            g_menu.activation.cbSize = 12;
            return 0;
        case MSG_CLOSE_MENU:
            return Close(window);
        case WM_ACTIVATE:
            SHHandleWMActivate(window, wParam, lParam, &g_menu.activation, 0);
            return 0;
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_LBUTTONDOWN:
            Tap(lParam);
            return 0;
        case MSG_CONFIG:
            StartProgram(g_menu.controls.configButton.get(), u"InkConfig.exe");
            return 0;
        case MSG_LOGOUT:
            StartProgram(g_menu.controls.logoutButton.get(), u"InkLogin.exe");
            return 0;
        case MSG_TURN_OFF:
            TurnOff();
            return 0;
        case MSG_RESTART:
            Restart();
            return 0;
        case MSG_WARN_CLOSE:
            CloseWarning();
            return 0;
        case MSG_TRAY_NOTIFY:
            ShowFromTray(window, wParam, lParam);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}
