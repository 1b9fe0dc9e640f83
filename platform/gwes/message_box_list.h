// The message boxes open on the device, as the host sees them, so that it
// can read them and press their buttons.
//
// Owns: one OpenMessageBox per box shown, from its showing until it closes
// or its thread ends.
// Lock: the table lock, held by the caller for every call.
#pragma once

#include <string>
#include <vector>

#include "gwes/gwes_host.h"
#include "gwes/thread_queues.h"
#include "winuser.h"

namespace device {

// A message box the device shows, as the host sees it.
struct OpenMessageBox {
    HWND window = nullptr;
    ThreadId thread = 0;
    std::u16string caption;
    std::u16string text;
    UINT style = 0;
    std::vector<int> buttons;  // IDOK, IDCANCEL ... left to right
};

class MessageBoxList {
  public:
    MessageBoxList(GwesHost& host, ThreadQueues& queues) : host_(host), queues_(queues) {}
    MessageBoxList(const MessageBoxList&) = delete;
    MessageBoxList& operator=(const MessageBoxList&) = delete;

    void Add(OpenMessageBox box) { boxes_.push_back(std::move(box)); }
    void Remove(HWND box);
    void ThreadEnded(ThreadId thread);
    const std::vector<OpenMessageBox>& All() const { return boxes_; }
    // Presses one of the box's buttons as a tap would; false when the box
    // is not open or has no such button.
    bool Press(HWND box, int button);

  private:
    GwesHost& host_;
    ThreadQueues& queues_;
    std::vector<OpenMessageBox> boxes_;
};

}  // namespace device
