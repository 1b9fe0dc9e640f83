// Messages between windows and threads: calling a window's procedure on
// its own thread, sending across threads (and handling what others send
// while waiting), posting, receiving with WM_PAINT and WM_TIMER made when
// nothing else waits, dispatching, translating keys, quit and timers.
//
// Owns: nothing of its own; it works the thread queues and the windows'
// procedures.
// Lock: the table lock, held by the caller for every call; a call that
// takes the lock releases it while a window or timer procedure runs and
// while the thread waits.
#pragma once

#include "gwes/gwes_host.h"
#include "gwes/paint_bookkeeping.h"
#include "gwes/thread_queues.h"
#include "gwes/window_tree.h"

namespace device {

class MessageDelivery {
  public:
    MessageDelivery(GwesHost& host, WindowTree& tree, ThreadQueues& queues,
                    const PaintBookkeeping& paint)
        : host_(host), tree_(tree), queues_(queues), paint_(paint) {}
    MessageDelivery(const MessageDelivery&) = delete;
    MessageDelivery& operator=(const MessageDelivery&) = delete;

    // Calls the window's procedure; 0 if it is gone.
    LRESULT CallWindow(GwesLock& lock, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Send(GwesLock& lock, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // To the window's thread; to the calling thread for a null window.
    bool Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool PostToThread(ThreadId thread, UINT message, WPARAM wParam, LPARAM lParam);
    bool Receive(GwesLock& lock, MSG* out, const MessageFilter& filter, bool remove, bool wait);
    LRESULT Dispatch(GwesLock& lock, const MSG& msg);
    // Posts the WM_CHAR a key-down makes, with Shift as `shiftDown` says.
    bool Translate(const MSG& msg, bool shiftDown);
    void PostQuit(int exitCode);
    UINT SetTimer(HWND hwnd, UINT id, UINT interval, TIMERPROC proc);
    bool KillTimer(HWND hwnd, UINT id);

  private:
    void DeliverSent(GwesLock& lock, MessageQueue& queue);

    GwesHost& host_;
    WindowTree& tree_;
    ThreadQueues& queues_;
    const PaintBookkeeping& paint_;
};

}  // namespace device
