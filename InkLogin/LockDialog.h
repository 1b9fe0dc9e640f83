// The panel over the signature pad while the screen is locked. For a timed
// lock it shows until when and starts the lock watcher; for the hard reset
// ("mode" 444) its paint counts ten seconds down and then asks the main
// window for the reset.
#pragma once

#include "LockTime.h"
#include "windows.h"

// The `timeLock` value that wipes the device instead of locking it.
constexpr LONG TIME_LOCK_HARD_RESET = 444;

class LockDialog {
  public:
    // `name` is class name and title and must outlive the dialog.
    LockDialog(LPCWSTR dialogName, DWORD windowStyle, HWND mainWindow, HINSTANCE module);
    // Destroys the window, unregisters the class and leaves the window
    // registry. The watcher has ended by then: it ends right after posting
    // MSG_UNLOCK, and the main window deletes the dialog only on that message.
    virtual ~LockDialog();
    LockDialog(const LockDialog&) = delete;
    LockDialog& operator=(const LockDialog&) = delete;

    // At (2, 117), 236 x 120, with `mode` the `timeLock` value and the
    // screen's skin (borrowed) as background. None when a window of the same
    // name exists (it is brought forward instead) or cannot be made.
    HWND Create(BOOL visible, LONG lockMode, HBITMAP skinBitmap);

    HWND Window() const { return window; }
    // Read by the watcher once the first paint has computed it.
    const LockEnd& End() const { return lockEnd; }
    HWND MainWindow() const { return mainWindow; }

  private:
    void PaintTimedLock(HDC dc);
    void PaintCountdown(HDC dc);
    void CopySkin(HDC dc);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE instance;
    LONG mode;
    LockEnd lockEnd;  // all 0 until computed
    DWORD duration;   // LTIME as read back; 0 until computed
    HWND mainWindow;
    HBITMAP skin;
    HWND window;
    LPCWSTR name;
    DWORD style;
    ATOM classAtom;
    HANDLE watcher;
};
