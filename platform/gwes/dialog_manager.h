// Dialogs: the dialog state of a window (its dialog procedure, whether it
// has ended and with what result), the default dialog procedure, and the
// keyboard navigation among a dialog's controls.
//
// Owns: nothing of its own; it keeps the dialog fields of the tree's window
// records.
// Lock: MakeDialog, EndDialog, DialogEnded and DialogResult require the
// table lock held by the caller. DefDialogProc, IsDialogMessage and
// NextTabItem are called without it: they work through the window
// system's public calls, since they move the focus and send messages
// (IsDialogMessage takes the lock itself for a moment to read the Shift
// key as the thread's key messages left it).
#pragma once

#include <optional>

#include "gwes/gwes_host.h"
#include "gwes/thread_queues.h"
#include "gwes/window_tree.h"

namespace device {

class WindowSystem;

class DialogManager {
  public:
    DialogManager(GwesHost& host, WindowTree& tree, ThreadQueues& queues, WindowSystem& system)
        : host_(host), tree_(tree), queues_(queues), system_(system) {}
    DialogManager(const DialogManager&) = delete;
    DialogManager& operator=(const DialogManager&) = delete;

    // Makes a window a dialog: its dialog procedure and DWL_ values exist.
    bool MakeDialog(HWND hwnd, DLGPROC proc);
    bool EndDialog(HWND hwnd, INT_PTR result);
    bool DialogEnded(HWND hwnd) const;
    std::optional<INT_PTR> DialogResult(HWND hwnd) const;

    LRESULT DefDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // See WindowSystem::IsDialogMessage and NextTabItem.
    bool IsDialogMessage(HWND dialog, const MSG& msg);
    HWND NextTabItem(HWND dialog, HWND from, bool previous) const;

  private:
    GwesHost& host_;
    WindowTree& tree_;
    ThreadQueues& queues_;
    WindowSystem& system_;
};

}  // namespace device
