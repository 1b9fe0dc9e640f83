// Which window is in front and takes the keys: the foreground window, the
// focus window and the window holding the pointer capture, and the moves
// between them (activation raises a top-level window; a change of focus
// tells the window that loses it, then the one that gains it).
//
// Owns: the foreground, focus and capture windows (0: none).
// Lock: the table lock, held by the caller for every call; SetFocus
// releases it while the windows hear of the change.
#pragma once

#include "gwes/gwes_host.h"
#include "gwes/message_delivery.h"
#include "gwes/paint_bookkeeping.h"
#include "gwes/window_tree.h"

namespace device {

class WindowActivation {
  public:
    WindowActivation(GwesHost& host, WindowTree& tree, PaintBookkeeping& paint,
                     MessageDelivery& delivery)
        : host_(host), tree_(tree), paint_(paint), delivery_(delivery) {}
    WindowActivation(const WindowActivation&) = delete;
    WindowActivation& operator=(const WindowActivation&) = delete;

    WindowId Foreground() const { return foreground_; }
    WindowId Focus() const { return focus_; }
    WindowId Capture() const { return capture_; }
    HWND ForegroundWindow() const { return HandleOrNull(foreground_); }
    HWND FocusWindow() const { return HandleOrNull(focus_); }
    HWND CaptureWindow() const { return HandleOrNull(capture_); }

    // Raises the top-level window; it becomes the foreground and focus
    // window unless it is already the foreground one.
    void Activate(WindowId topLevel);
    // SetForegroundWindow: the handle's low bit brings the owned windows
    // along above it. False for an unknown window.
    bool SetForeground(HWND hwnd);
    // The foreground window went or was hidden: the frontmost shown window
    // that may be active takes its place.
    void PickNewForeground();
    // Returns the window that had the focus.
    HWND SetFocus(GwesLock& lock, HWND hwnd);
    // Returns the window that had the capture.
    HWND SetCapture(HWND hwnd);
    void ReleaseCapture() { capture_ = 0; }
    // A disabled window takes no pointer input: it loses the capture.
    void DropCapture(WindowId id);
    // The window has gone.
    void Forget(WindowId id);

  private:
    static HWND HandleOrNull(WindowId id) { return id == 0 ? nullptr : HandleOfWindow(id); }

    GwesHost& host_;
    WindowTree& tree_;
    PaintBookkeeping& paint_;
    MessageDelivery& delivery_;
    WindowId foreground_ = 0;
    WindowId focus_ = 0;
    WindowId capture_ = 0;
};

}  // namespace device
