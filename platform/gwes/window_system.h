// The device's window system: window classes, the window tree, one message
// queue per device thread, timers, pointer and key input, and the bookkeeping
// of painting. Every public call may come from any device thread; window
// procedures are always called without the table lock held, on the thread
// that owns the window.
//
// WindowSystem is the facade: it takes the table lock (GwesHost::TableLock)
// for each public call and hands the call to the collaborator that owns
// its part, each a file pair whose header states its contract:
//   WindowClassTable   the classes of each process and the device's own
//   WindowTree         windows, z-order, geometry, clipping, hit testing
//   ThreadQueues       one MessageQueue (posted, sent, quit, timers) per thread
//   DesktopPainting    the desktop's dirty pixels, its painter, the
//                      window-gone listener
//   PaintBookkeeping   update regions, exposure, BeginPaint and paint areas
//   MessageDelivery    calling, sending, posting, receiving, dispatching,
//                      translating; quit and timers
//   WindowActivation   the foreground, focus and capture windows
//   WindowProperties   a window's record read and written by handle; lookups
//   WindowLifecycle    creating, destroying, showing, placing, enabling
//                      windows; the windows of an ended thread
//   InputRouter        pen and keys from the host; the input gate, desktop taps
//   DialogManager      dialog state, DefDialogProc, dialog keyboard navigation
//   SoundOutput        sounds logged and handed to the front end's sink
//   MessageBoxList     the message boxes open, for the host to read and press
//   AcceleratorTables  accelerator tables loaded from modules, and matching
// All of them work under the table lock, taken here; those that call out
// (window procedures, painters, listeners, sinks) release it meanwhile. The
// modal loops (RunModalLoop, DialogBox, MessageBox) run here without it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "gwes/accelerator_tables.h"
#include "gwes/desktop_painting.h"
#include "gwes/dialog_manager.h"
#include "gwes/gwes_host.h"
#include "gwes/input_router.h"
#include "gwes/message_delivery.h"
#include "gwes/message_box_list.h"
#include "gwes/paint_bookkeeping.h"
#include "gwes/rect_region.h"
#include "gwes/sound_output.h"
#include "gwes/thread_queues.h"
#include "gwes/window_activation.h"
#include "gwes/window_class_table.h"
#include "gwes/window_lifecycle.h"
#include "gwes/window_properties.h"
#include "gwes/window_tree.h"
#include "winuser.h"

namespace device {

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
    using DesktopPainter = DesktopPainting::Painter;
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
    // It records and withdraws the box it shows.
    friend class MessageBoxWindow;
    using Lock = GwesLock;

    Lock Acquire() const { return Lock(host_.TableLock()); }

    // Declared in the order they are made: each is built on those above it.
    GwesHost& host_;
    WindowClassTable classes_;
    WindowTree tree_;
    ThreadQueues queues_{host_};
    DesktopPainting desktop_{tree_};
    PaintBookkeeping paint_{host_, tree_, desktop_};
    MessageDelivery delivery_{host_, tree_, queues_, paint_};
    WindowActivation activation_{host_, tree_, paint_, delivery_};
    WindowProperties properties_{tree_, classes_};
    WindowLifecycle windows_{
        {host_, classes_, tree_, queues_, desktop_, paint_, delivery_, activation_}};
    InputRouter input_{host_, tree_, queues_, activation_, desktop_};
    DialogManager dialogs_{host_, tree_, queues_, *this};
    SoundOutput sounds_{host_};
    MessageBoxList messageBoxes_{host_, queues_};
    AcceleratorTables accelerators_;
};

}  // namespace device
