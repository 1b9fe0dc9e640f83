// Windows coming, changing place and going: creation (WM_CREATE),
// destruction (WM_DESTROY to the window and its descendants), showing and
// hiding, moving, sizing and z-order (WM_SIZE), enabling (WM_ENABLE), and
// the end of a thread, whose windows go without messages. Each change
// repaints what it uncovers and keeps the foreground window one that shows.
//
// Owns: nothing of its own; it adds windows to the tree and takes them out,
// and tells the queues, the activation and the desktop of each that goes.
// Lock: the table lock, held by the caller for every call; a call that
// takes the lock releases it while window procedures and the desktop's
// painter run.
#pragma once

#include "gwes/desktop_painting.h"
#include "gwes/gwes_host.h"
#include "gwes/message_delivery.h"
#include "gwes/paint_bookkeeping.h"
#include "gwes/thread_queues.h"
#include "gwes/window_activation.h"
#include "gwes/window_class_table.h"
#include "gwes/window_tree.h"

namespace device {

class WindowLifecycle {
  public:
    struct Collaborators {
        GwesHost& host;
        const WindowClassTable& classes;
        WindowTree& tree;
        ThreadQueues& queues;
        DesktopPainting& desktop;
        PaintBookkeeping& paint;
        MessageDelivery& delivery;
        WindowActivation& activation;
    };

    explicit WindowLifecycle(const Collaborators& with) : parts_(with) {}
    WindowLifecycle(const WindowLifecycle&) = delete;
    WindowLifecycle& operator=(const WindowLifecycle&) = delete;

    HWND Create(GwesLock& lock, DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x,
                int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                LPVOID param);
    bool Destroy(GwesLock& lock, HWND hwnd);
    // Whether the window was visible before.
    bool Show(GwesLock& lock, HWND hwnd, int command);
    bool SetPosition(GwesLock& lock, HWND hwnd, HWND after, int x, int y, int cx, int cy,
                     UINT flags);
    // Whether the window was disabled before.
    bool Enable(GwesLock& lock, HWND hwnd, bool enable);
    // The thread's windows go without messages.
    void ThreadEnded(GwesLock& lock, ThreadId thread);
    // Hands the desktop's dirty pixels to its painter.
    void PaintDesktop(GwesLock& lock);

  private:
    // Takes the window and its descendants out of the tree.
    void RemoveSubtree(WindowId root);

    Collaborators parts_;
};

}  // namespace device
