/*
 * Keeps the host's list of open boxes, removed by window or by owning thread. Press checks the
 * button against the box's own set before posting WM_COMMAND to the box's thread.
 */
#include "gwes/message_box_list.h"

#include <algorithm>

namespace device {

void MessageBoxList::Remove(HWND box) {
    // Removes every entry for the window, duplicates included.
    std::erase_if(boxes_, [&](const OpenMessageBox& open) { return open.window == box; });
}

void MessageBoxList::ThreadEnded(ThreadId thread) {
    std::erase_if(boxes_, [&](const OpenMessageBox& open) { return open.thread == thread; });
}

bool MessageBoxList::Press(HWND box, int button) {
    for (const OpenMessageBox& open : boxes_) {
        if (open.window == box &&
            std::find(open.buttons.begin(), open.buttons.end(), button) != open.buttons.end()) {
            // Posts rather than sends, so the box's result changes only when its thread handles
            // the message. The return says only whether it was queued.
            return queues_.Post(open.thread, MSG{box, WM_COMMAND, static_cast<WPARAM>(button), 0,
                                                 host_.Now(), POINT{0, 0}});
        }
    }
    return false;
}

}  // namespace device
