// The message queue of one device thread: posted messages in order, messages
// sent from other threads waiting to be handled, the quit request and the
// thread's timers. WM_PAINT is not queued: the window system makes it from
// the windows' update regions when nothing else is waiting.
#pragma once

#include <bitset>
#include <deque>
#include <memory>
#include <optional>

#include "gwes/message_filter.h"
#include "gwes/timer_table.h"
#include "winuser.h"

namespace device {

// A message sent across threads. The sender keeps it alive and waits until the
// receiving thread marks it done (or the receiver ends, which marks it done
// with result 0).
struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false;
};

class MessageQueue {
  public:
    // Posted messages beyond this many are refused, so that a runaway poster
    // cannot exhaust the host's memory.
    static constexpr size_t kMaxPosted = 10000;

    bool Post(const MSG& msg);
    std::optional<MSG> TakePosted(const MessageFilter& filter, bool remove);
    bool HasPosted(const MessageFilter& filter) const;
    size_t PostedCount() const { return posted_.size(); }
    // Drops what was posted to a destroyed window.
    void DropPostedFor(HWND hwnd);

    void PostQuit(int exitCode);
    // The quit message, once, when requested.
    std::optional<MSG> TakeQuit(bool remove);
    bool QuitPending() const { return quitPending_; }

    void Send(std::shared_ptr<SentMessage> message) { sent_.push_back(std::move(message)); }
    std::shared_ptr<SentMessage> TakeSent();
    // Withdraws a send its sender no longer waits for; false once taken.
    bool CancelSent(const std::shared_ptr<SentMessage>& message);
    bool HasSent() const { return !sent_.empty(); }
    // Completes every waiting send with result 0; the thread is ending.
    void AbandonSent();

    TimerTable& Timers() { return timers_; }
    const TimerTable& Timers() const { return timers_; }

    // The keys as the thread's key messages have told them so far (the
    // platform's GetKeyState), as against the keys held now: a key message
    // taken later still sees the Shift that was down when it was sent.
    void NoteKeyMessage(const MSG& msg);
    bool KeyWasDown(UINT virtualKey) const { return keysSeen_[virtualKey & 0xFF]; }

  private:
    std::bitset<256> keysSeen_;
    std::deque<MSG> posted_;
    std::deque<std::shared_ptr<SentMessage>> sent_;
    bool quitPending_ = false;
    int quitCode_ = 0;
    TimerTable timers_;
};

}  // namespace device
