/*
 * A child window over the pad, 236 x 120 at (2, 117). It paints in one of two modes set by Create.
 * A timed lock shows the lock panel with the lock's end date and time, and starts a watcher thread
 * once. The hard-reset mode shows a ten-second row of stars, then posts MSG_HARD_RESET to the
 * parent. Both modes first copy the part of the skin that lies behind the window, so the panel
 * blends into the login screen. The destructor closes the watcher thread's handle.
 */
#include "InkLogin/LockDialog.h"

#include "toolkit/CopyBitmap.h"
#include "toolkit/DrawLabel.h"
#include "InkLogin/InkLoginResources.h"
#include "InkLogin/LockStateStore.h"
#include "InkLogin/LockWatcher.h"
#include "InkLogin/LoginMessages.h"
#include "InkLogin/MonthNames.h"
#include "toolkit/Palette.h"
#include "toolkit/ResourceIcon.h"

namespace {

constexpr int kLeft = 2, kTop = 117, kWidth = 236, kHeight = 120;
constexpr int kLinesX = 99, kDateY = 73, kTimeY = 87;
constexpr int kStarsX = 60, kStarsY = 95;
constexpr int kCountdownSeconds = 10;
constexpr COLORREF kStarGrey = RGB(200, 200, 200);

}  // namespace

LockDialog::LockDialog(LPCWSTR name, DWORD style, HWND mainWindow, HINSTANCE instance)
    : Control({name, style, kLeft, kTop, kWidth, kHeight, mainWindow, instance}) {}

LockDialog::~LockDialog() {
    if (watcher_ != nullptr) {
        CloseHandle(watcher_);
    }
}

// The mode and skin are stored before the window exists, so its first WM_PAINT already sees them.
HWND LockDialog::Create(BOOL visible, LONG mode, HBITMAP skin) {
    mode_ = mode;
    skin_ = skin;
    return CreateControl(&WindowProc<LockDialog>, visible);
}

// The dialog continues the login screen's background: its own area of the skin_.
void LockDialog::CopySkin(HDC dc) {
    if (skin_ == nullptr) {
        return;
    }
    // The source offset is the window's own position, so the copied pixels match the skin around
    // it.
    CopyBitmap(dc, 0, 0, kWidth, kHeight, skin_, kLeft, kTop);
}

void LockDialog::PaintTimedLock(HDC dc) {
    // A zero duration_ means the lock state has not been read yet. While it stays 0, every paint
    // reads it again.
    if (duration_ == 0) {
        LockEnd start = lockEnd_;
        ReadLockState(&start, &duration_);
        lockEnd_ = AddLockMinutes(start, duration_);
    }
    CopySkin(dc);
    DrawResourceIcon(dc, Instance(), IDI_LOCK_PANEL, 0, 0, kWidth, kHeight);
    // A lock state that could not be read back has no month; its end is
    // already past, and no end time is shown.
    if (lockEnd_.month >= 1 && lockEnd_.month <= 12) {
        WCHAR line[48];
        swprintf(line, u"%s %d, %d", MonthName(lockEnd_.month), lockEnd_.day, lockEnd_.year);
        DrawLabel(dc, line, FALSE, kLinesX, kDateY, kBlack);
        // The fields are printed without zero padding, so for example 9:05:03 shows as 9:5:3.
        swprintf(line, u"%d:%d:%d (h:m:s)", lockEnd_.hour, lockEnd_.minute, lockEnd_.second);
        DrawLabel(dc, line, FALSE, kLinesX, kTimeY, kBlack);
    }
    if (watcher_ == nullptr) {
        // The thread is given this object. It is created only once, and its handle is closed in
        // the destructor.
        watcher_ = CreateThread(nullptr, 0, &LockWatcher, this, 0, nullptr);
    }
}

// Runs on the message loop's thread for ten seconds: nothing else is handled
// until the reset is asked for.
void LockDialog::PaintCountdown(HDC dc) {
    CopySkin(dc);
    DrawResourceIcon(dc, Instance(), IDI_RESET_PANEL, 0, 0, kWidth, kHeight);
    // A grey row of ten stars goes down first; black stars then cover it one per second.
    DrawLabel(dc, u"* * * * * * * * * *", FALSE, kStarsX, kStarsY, kStarGrey);
    Sleep(1000);
    // Twenty characters fit the longest string: "*" plus nine " *" is 19 characters, plus the
    // terminator.
    WCHAR stars[2 * kCountdownSeconds] = u"*";
    for (int second = 1; second <= kCountdownSeconds; ++second) {
        DrawLabel(dc, stars, FALSE, kStarsX, kStarsY, kBlack);
        if (second < kCountdownSeconds) {
            Sleep(1000);
            wcscat(stars, u" *");
        }
    }
}

LRESULT LockDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) {
        return DefaultMessage(message, wParam, lParam, TRUE);
    }
    PAINTSTRUCT ps;
    BeginPaint(Window(), &ps);
    // Drawing goes through GetDC rather than ps.hdc; BeginPaint and EndPaint still bracket it.
    HDC dc = GetDC(Window());
    if (dc != nullptr) {
        if (mode_ == TIME_LOCK_HARD_RESET) {
            PaintCountdown(dc);
            ReleaseDC(Window(), dc);
            // Posted only after the countdown returns, so the parent handles the reset once this
            // paint is over.
            PostMessageW(Parent(), MSG_HARD_RESET, 0, 0);
        } else {
            PaintTimedLock(dc);
            ReleaseDC(Window(), dc);
        }
    }
    EndPaint(Window(), &ps);
    return 0;
}
