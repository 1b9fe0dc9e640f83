// The panel over the signature pad while the screen is locked. For a timed
// lock it shows until when and starts the lock watcher; for the hard reset
// ("mode" 444) its paint counts ten seconds down and then asks the main
// window for the reset.
#pragma once

#include "toolkit/Control.h"
#include "InkLogin/LockTime.h"
#include "windows.h"

// The `timeLock` value that wipes the device instead of locking it.
constexpr LONG TIME_LOCK_HARD_RESET = 444;

class LockDialog : public Control {
  public:
    // `name` is class name and title and must outlive the dialog.
    LockDialog(LPCWSTR name, DWORD style, HWND mainWindow, HINSTANCE instance);
    // The watcher has ended by then: it ends right after posting MSG_UNLOCK,
    // and the main window deletes the dialog only on that message.
    ~LockDialog() override;

    // At (2, 117), 236 x 120, with `mode` the `timeLock` value and the
    // screen's skin (borrowed) as background. None when a window of the same
    // name exists (it is brought forward instead) or cannot be made.
    HWND Create(BOOL visible, LONG mode, HBITMAP skin);

    // The lock's minutes (LTIME as read back), read by the watcher once the
    // first paint has computed them.
    DWORD Duration() const { return duration_; }
    HWND MainWindow() const { return Parent(); }

  private:
    friend class Control;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void PaintTimedLock(HDC dc);
    void PaintCountdown(HDC dc);
    void CopySkin(HDC dc);

    LONG mode_ = 0;
    LockEnd lockEnd_ = {};  // all 0 until computed
    DWORD duration_ = 0;    // LTIME as read back; 0 until computed
    HBITMAP skin_ = nullptr;
    HANDLE watcher_ = nullptr;
};
