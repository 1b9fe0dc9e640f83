#include "LockDialog.h"

#include "ControlWindow.h"
#include "CopyBitmap.h"
#include "DrawLabel.h"
#include "LockStateStore.h"
#include "LockWatcher.h"
#include "LoginMessages.h"
#include "MonthNames.h"
#include "ResourceIcon.h"
#include "WindowRegistry.h"

namespace {

constexpr int kLeft = 2, kTop = 117, kWidth = 236, kHeight = 120;
constexpr WORD IDI_LOCK_PANEL = 164;
constexpr WORD IDI_RESET_PANEL = 170;
constexpr int kLinesX = 99, kDateY = 73, kTimeY = 87;
constexpr int kStarsX = 60, kStarsY = 95;
constexpr int kCountdownSeconds = 10;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kStarGrey = RGB(200, 200, 200);

}  // namespace

LockDialog::LockDialog(LPCWSTR dialogName, DWORD windowStyle, HWND mainWindowHandle,
                       HINSTANCE module)
    : instance(module),
      mode(0),
      lockEnd{},
      duration(0),
      mainWindow(mainWindowHandle),
      skin(nullptr),
      window(nullptr),
      name(dialogName),
      style(windowStyle),
      classAtom(0),
      watcher(nullptr) {}

LockDialog::~LockDialog() {
    DestroyControlWindow(&window, &classAtom, name, instance);
    if (watcher != nullptr) {
        CloseHandle(watcher);
    }
}

HWND LockDialog::Create(BOOL visible, LONG lockMode, HBITMAP skinBitmap) {
    mode = lockMode;
    skin = skinBitmap;
    const ControlPlacement placement = {name,   style,   kLeft,      kTop,
                                        kWidth, kHeight, mainWindow, instance};
    window =
        CreateControlWindow(placement, &LockDialog::WindowProc, nullptr, this, visible, &classAtom);
    return window;
}

// The dialog continues the login screen's background: its own area of the skin.
void LockDialog::CopySkin(HDC dc) {
    if (skin == nullptr) {
        return;
    }
    CopyBitmap(dc, 0, 0, kWidth, kHeight, skin, kLeft, kTop);
}

void LockDialog::PaintTimedLock(HDC dc) {
    if (duration == 0) {
        LockEnd start = lockEnd;
        ReadLockState(&start, &duration);
        lockEnd = AddLockMinutes(start, duration);
    }
    CopySkin(dc);
    DrawResourceIcon(dc, instance, IDI_LOCK_PANEL, 0, 0, kWidth, kHeight);
    // A lock state that could not be read back has no month; its end is
    // already past, and no end time is shown.
    if (lockEnd.month >= 1 && lockEnd.month <= 12) {
        WCHAR line[48];
        swprintf(line, u"%s %d, %d", MonthName(lockEnd.month), lockEnd.day, lockEnd.year);
        DrawLabel(dc, line, FALSE, kLinesX, kDateY, kBlack);
        swprintf(line, u"%d:%d:%d (h:m:s)", lockEnd.hour, lockEnd.minute, lockEnd.second);
        DrawLabel(dc, line, FALSE, kLinesX, kTimeY, kBlack);
    }
    if (watcher == nullptr) {
        watcher = CreateThread(nullptr, 0, &LockWatcher, this, 0, nullptr);
    }
}

// Runs on the message loop's thread for ten seconds: nothing else is handled
// until the reset is asked for.
void LockDialog::PaintCountdown(HDC dc) {
    CopySkin(dc);
    DrawResourceIcon(dc, instance, IDI_RESET_PANEL, 0, 0, kWidth, kHeight);
    DrawLabel(dc, u"* * * * * * * * * *", FALSE, kStarsX, kStarsY, kStarGrey);
    Sleep(1000);
    WCHAR stars[2 * kCountdownSeconds] = u"*";
    for (int second = 1; second <= kCountdownSeconds; ++second) {
        DrawLabel(dc, stars, FALSE, kStarsX, kStarsY, kBlack);
        if (second < kCountdownSeconds) {
            Sleep(1000);
            wcscat(stars, u" *");
        }
    }
}

LRESULT CALLBACK LockDialog::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LockDialog* dialog = static_cast<LockDialog*>(g_windowRegistry.Find(hwnd));
    if (dialog == nullptr || message != WM_PAINT) {
        return DefaultControlMessage(hwnd, message, wParam, lParam, TRUE);
    }
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    HDC dc = GetDC(hwnd);
    if (dc != nullptr) {
        if (dialog->mode == TIME_LOCK_HARD_RESET) {
            dialog->PaintCountdown(dc);
            ReleaseDC(hwnd, dc);
            PostMessageW(dialog->mainWindow, MSG_HARD_RESET, 0, 0);
        } else {
            dialog->PaintTimedLock(dc);
            ReleaseDC(hwnd, dc);
        }
    }
    EndPaint(hwnd, &ps);
    return 0;
}
