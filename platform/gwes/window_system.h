// The device's window system: window classes, the window tree, one message
// queue per device thread, timers, pointer and key input, and the bookkeeping
// of painting. Every public call may come from any device thread; window
// procedures are always called without the table lock held, on the thread
// that owns the window.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "gwes/gwes_host.h"
#include "gwes/message_queue.h"
#include "gwes/rect_region.h"
#include "gwes/window_class_table.h"
#include "gwes/window_tree.h"
#include "winuser.h"

namespace device {

// Where and what a window may paint: its client origin on the screen and the
// screen pixels it may touch.
struct PaintArea {
    POINT origin{0, 0};
    RectRegion clip;
};

// What BeginPaint hands out: the area plus the PAINTSTRUCT details.
struct PaintSession {
    PaintArea area;
    RECT paintRect{};  // client coordinates
    bool erase = false;
};

// A message box the device shows, as the host sees it.
struct OpenMessageBox {
    HWND window = nullptr;
    ThreadId thread = 0;
    std::u16string caption;
    std::u16string text;
    UINT style = 0;
    std::vector<int> buttons;  // IDOK, IDCANCEL ... left to right
};

class WindowSystem {
  public:
    explicit WindowSystem(GwesHost& host);
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    GwesHost& Host() { return host_; }

    // Classes.
    ATOM RegisterClass(const WNDCLASSW& description);
    // Registers a class every process sees (the device's own controls).
    ATOM RegisterSystemClass(const WNDCLASSW& description);
    bool UnregisterClass(LPCWSTR name);

    // Windows.
    HWND CreateWindow(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y,
                      int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                      LPVOID param);
    bool DestroyWindow(HWND hwnd);
    bool ShowWindow(HWND hwnd, int command);
    bool SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
    bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint);
    std::optional<RECT> WindowRect(HWND hwnd) const;  // screen coordinates
    std::optional<RECT> ClientRect(HWND hwnd) const;  // (0, 0, width, height)
    std::optional<POINT> ClientOrigin(HWND hwnd) const;
    bool IsWindow(HWND hwnd) const;
    bool IsWindowVisible(HWND hwnd) const;
    HWND Parent(HWND hwnd) const;
    // The window's children, front first.
    std::vector<HWND> Children(HWND hwnd) const;
    std::optional<std::u16string> ClassName(HWND hwnd) const;
    std::optional<LONG_PTR> WindowLong(HWND hwnd, int index) const;
    // The previous value, or nullopt when the window or index is unknown.
    std::optional<LONG_PTR> SetWindowLong(HWND hwnd, int index, LONG_PTR value);
    std::optional<std::u16string> WindowText(HWND hwnd) const;
    bool SetWindowText(HWND hwnd, std::u16string_view text);
    // Returns whether the window was disabled before.
    bool EnableWindow(HWND hwnd, bool enable);
    bool IsWindowEnabled(HWND hwnd) const;
    HWND FindWindow(LPCWSTR className, LPCWSTR title) const;
    // Top-level windows, front first (hidden ones too).
    std::vector<HWND> TopLevelWindows() const;
    bool SetForegroundWindow(HWND hwnd);
    HWND ForegroundWindow() const;
    HWND SetFocus(HWND hwnd);
    HWND Focus() const;
    HWND DialogItem(HWND dialog, int id) const;
    // IsDialogMessage: a message for `dialog` or one of its controls is
    // handled here (Tab and Shift+Tab move the focus among the controls
    // that have WS_TABSTOP; anything else is translated and dispatched);
    // false for a message of another window.
    bool IsDialogMessage(HWND dialog, const MSG& msg);
    // The next control after `from` (before it, with `previous`) that Tab
    // stops at, going round; null when there is none.
    HWND NextTabItem(HWND dialog, HWND from, bool previous) const;
    // The background brush of the window's class, or nullptr.
    HBRUSH ClassBackground(HWND hwnd) const;
    ThreadId WindowThread(HWND hwnd) const;

    // Pointer capture.
    HWND SetCapture(HWND hwnd);
    void ReleaseCapture();
    HWND Capture() const;

    // Messages.
    bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool PostThreadMessage(ThreadId thread, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // GetMessageW (wait) and PeekMessageW (no wait). Messages sent from other
    // threads are handled inside. Returns whether `out` was filled.
    bool ReceiveMessage(MSG* out, const MessageFilter& filter, bool remove, bool wait);
    LRESULT DispatchMessage(const MSG& msg);
    bool TranslateMessage(const MSG& msg);
    void PostQuitMessage(int exitCode);
    UINT SetTimer(HWND hwnd, UINT id, UINT interval, TIMERPROC proc);
    bool KillTimer(HWND hwnd, UINT id);
    LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Gives a window of the device's own a stateful procedure.
    bool SetWindowHandler(HWND hwnd, WindowHandler handler);

    // Painting.
    bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase);
    bool ValidateRect(HWND hwnd, const RECT* rect);
    std::optional<RECT> UpdateRect(HWND hwnd) const;
    bool UpdateWindow(HWND hwnd);
    // Takes the update region: the caller paints it and the window is valid.
    std::optional<PaintSession> BeginPaint(HWND hwnd);
    // The whole visible client area; hwnd nullptr: the whole screen.
    std::optional<PaintArea> WindowPaintArea(HWND hwnd) const;
    // Marks screen pixels for repainting by whoever shows them.
    void InvalidateScreen(const RectRegion& region);
    // The desktop below all windows: the painter is called, without the lock,
    // with the dirty screen pixels whenever windows uncover some, and returns
    // whether it painted them (if not, they stay dirty for the next time).
    // With `followsForeground` the desktop's look depends on the foreground
    // window (the shell's taskbar shows its wishes), so a change of the
    // foreground window repaints all of the desktop that shows.
    using DesktopPainter = std::function<bool(const RectRegion&)>;
    void SetDesktopPainter(DesktopPainter painter, bool followsForeground = false);
    // Pixels of the desktop waiting for its painter.
    RectRegion DesktopDirty() const;
    // The desktop's look changed within `region` (screen coordinates): what
    // of it shows is repainted; the windows above it are left alone.
    void InvalidateDesktop(const RectRegion& region);
    // Told of every window that goes (destroyed, or its thread ended), with
    // the table lock held: it must not call the window system. It returns
    // the part of the desktop (screen coordinates) whose look went with the
    // window, repainted where it shows.
    void SetWindowGoneListener(std::function<RectRegion(HWND)> listener);

    // Input from the host, in screen coordinates. Pointer messages go to the
    // capture window, else to the window under the pen. `time` is the tick at
    // which the pen did it (the host's event time on the device's clock), the
    // message's time; without one, now. A time still to come is taken as now,
    // and one before the previous pen message's as that one's, so a stroke's
    // times never run backwards.
    void PenDown(LONG x, LONG y, std::optional<uint32_t> time = std::nullopt);
    void PenMove(LONG x, LONG y, std::optional<uint32_t> time = std::nullopt);
    void PenUp(LONG x, LONG y, std::optional<uint32_t> time = std::nullopt);
    // Keys go to the focus window of the foreground thread.
    void KeyDown(UINT virtualKey);
    void KeyUp(UINT virtualKey);
    bool KeyIsDown(UINT virtualKey) const;
    // A character typed on the host's keyboard or the input panel: the focus
    // window gets WM_KEYDOWN (the character's key, or VK_PACKET), from which
    // TranslateMessage makes WM_CHAR with exactly that character, and WM_KEYUP.
    void TypeCharacter(char16_t ch);
    // Told, without the lock, of a pen press that no window takes: one on
    // the desktop at screen `x`, `y` (the shell's taskbar).
    void SetDesktopTapListener(std::function<void(LONG x, LONG y)> listener);
    // Asked, with the table lock held, before every pen and key input is
    // taken: false drops it (the device is switched off). It also learns
    // that the device is in use. It must not call the window system.
    void SetInputGate(std::function<bool()> gate);

    // Sounds: recorded in the event log and handed to the sound sink (the
    // front end plays them).
    void PlaySound(const std::u16string& name, UINT flags);
    void Beep(UINT type);
    void SetSoundSink(std::function<void(const std::u16string& name, UINT flags)> sink);

    // Message boxes: the modal box runs on the calling thread until a button
    // is pressed, by a tap or by the host.
    int MessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT style);
    std::vector<OpenMessageBox> OpenMessageBoxes() const;
    bool PressMessageBoxButton(HWND box, int button);

    // Dialogs. DialogBox runs one modally; returns -1 when it cannot be made.
    INT_PTR DialogBox(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC proc,
                      LPARAM param);
    // Makes a window a dialog: its dialog procedure and DWL_ values exist.
    bool MakeDialog(HWND hwnd, DLGPROC proc);
    bool EndDialog(HWND hwnd, INT_PTR result);
    bool DialogEnded(HWND hwnd) const;
    std::optional<INT_PTR> DialogResult(HWND hwnd) const;
    LRESULT DefDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Accelerator tables of modules' resources. Loading the same table again
    // gives the same handle.
    HACCEL LoadAccelerators(HINSTANCE instance, LPCWSTR name);
    // Sends WM_COMMAND for a key-down that matches the table; whether it did.
    bool TranslateAccelerator(HWND hwnd, HACCEL table, const MSG& msg);

    // Modal loop: handles messages on the calling thread until `done` holds
    // (checked after each message, under no lock) or the quit message comes,
    // which is put back for the outer loop.
    // With a `dialog`, its keyboard navigation comes first (IsDialogMessage).
    void RunModalLoop(const std::function<bool()>& done, HWND dialog = nullptr);

    // The kernel's notices: a thread or process has ended. Its windows go
    // without messages, senders waiting on it get 0, its classes are dropped.
    void ThreadEnded(ThreadId thread);
    void ProcessEnded(ProcessId process);

  private:
    friend class MessageBoxWindow;
    using Lock = std::unique_lock<std::mutex>;

    Lock Acquire() const { return Lock(host_.TableLock()); }
    MessageQueue& QueueOf(ThreadId thread);
    // Calls the window's procedure with the lock released; 0 if it is gone.
    LRESULT CallWindowUnlocked(Lock& lock, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT SendLocked(Lock& lock, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void DeliverSent(Lock& lock, MessageQueue& queue);
    bool PostLocked(ThreadId thread, const MSG& msg);
    WindowId PaintCandidate(ThreadId thread, const MessageFilter& filter) const;
    // The screen pixels the window and its children show.
    RectRegion Exposed(WindowId id) const;
    void InvalidateScreenLocked(const RectRegion& region);
    void InvalidateDifference(const RectRegion& before, const RectRegion& after);
    void PaintDesktop(Lock& lock);
    void Activate(WindowId topLevel);
    void ForgetWindow(WindowId id);
    void PickNewForeground();
    // False when no window takes the pointer there (the desktop does).
    bool PostPointer(UINT message, LONG x, LONG y, std::optional<uint32_t> time);
    bool InputAllowed() const;
    void PostKey(UINT message, UINT virtualKey, char16_t typed = 0);

    GwesHost& host_;
    WindowClassTable classes_;
    WindowTree tree_;
    std::map<ThreadId, std::unique_ptr<MessageQueue>> queues_;
    WindowId foreground_ = 0;
    WindowId focus_ = 0;
    WindowId capture_ = 0;
    bool penDown_ = false;
    // The time of the last pointer message posted.
    uint32_t lastPenTime_ = 0;
    std::vector<bool> keys_ = std::vector<bool>(256, false);
    RectRegion desktopDirty_;
    bool desktopPainting_ = false;
    DesktopPainter desktopPainter_;
    bool desktopFollowsForeground_ = false;
    // The foreground window the desktop was last painted for.
    WindowId desktopForeground_ = 0;
    std::function<RectRegion(HWND)> windowGone_;
    std::function<void(LONG, LONG)> desktopTap_;
    std::function<bool()> inputGate_;
    std::function<void(const std::u16string&, UINT)> soundSink_;
    std::vector<OpenMessageBox> messageBoxes_;
    struct AcceleratorTable {
        HINSTANCE instance;
        WORD id;
        std::vector<ACCEL> entries;
    };
    std::vector<AcceleratorTable> accelerators_;
};

}  // namespace device
