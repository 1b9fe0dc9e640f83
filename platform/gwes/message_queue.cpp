/*
 * Keeps one thread's queue state: posted messages in arrival order, capped at kMaxPosted; sends
 * from other threads, handed out first in, first out; one pending quit request; and the key states
 * told by key messages. TakePosted and TakeQuit serve both peeking and taking, and they drop what
 * they return only when remove is set. A send either reaches the receiver through TakeSent, is
 * withdrawn through CancelSent, or is completed with 0 by AbandonSent, and each of these takes it
 * out of the queue.
 */
#include "gwes/message_queue.h"

#include <algorithm>

namespace device {

bool MessageQueue::Post(const MSG& msg) {
    // A full queue refuses the new message and the caller gets false; nothing already queued is
    // dropped.
    if (posted_.size() >= kMaxPosted) {
        return false;
    }
    posted_.push_back(msg);
    return true;
}

std::optional<MSG> MessageQueue::TakePosted(const MessageFilter& filter, bool remove) {
    auto it = std::find_if(posted_.begin(), posted_.end(),
                           [&](const MSG& m) { return filter.Matches(m.hwnd, m.message); });
    if (it == posted_.end()) {
        return std::nullopt;
    }
    // Copied before the erase, which would invalidate the iterator.
    MSG msg = *it;
    if (remove) {
        posted_.erase(it);
    }
    return msg;
}

bool MessageQueue::HasPosted(const MessageFilter& filter) const {
    return std::any_of(posted_.begin(), posted_.end(),
                       [&](const MSG& m) { return filter.Matches(m.hwnd, m.message); });
}

void MessageQueue::DropPostedFor(HWND hwnd) {
    std::erase_if(posted_, [&](const MSG& m) { return m.hwnd == hwnd; });
}

void MessageQueue::PostQuit(int exitCode) {
    quitPending_ = true;
    quitCode_ = exitCode;
}

std::optional<MSG> MessageQueue::TakeQuit(bool remove) {
    if (!quitPending_) {
        return std::nullopt;
    }
    MSG msg{};
    msg.message = WM_QUIT;
    msg.wParam = static_cast<WPARAM>(quitCode_);
    // A peek leaves the request pending, so a later take sees the same WM_QUIT with the same code.
    if (remove) {
        quitPending_ = false;
    }
    return msg;
}

std::shared_ptr<SentMessage> MessageQueue::TakeSent() {
    if (sent_.empty()) {
        return nullptr;
    }
    std::shared_ptr<SentMessage> message = std::move(sent_.front());
    sent_.pop_front();
    return message;
}

bool MessageQueue::CancelSent(const std::shared_ptr<SentMessage>& message) {
    // Compares the shared pointers themselves, so only that one send is removed; false once the
    // receiver has taken it.
    return std::erase(sent_, message) > 0;
}

void MessageQueue::AbandonSent() {
    for (auto& message : sent_) {
        // The result is set before done, so a sender that sees done reads 0.
        message->result = 0;
        message->done = true;
    }
    sent_.clear();
}

void MessageQueue::NoteKeyMessage(const MSG& msg) {
    if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) {
        // Only the low byte indexes the 256 bits: a wParam of 0x110 records key 0x10.
        keysSeen_[msg.wParam & 0xFF] = msg.message == WM_KEYDOWN;
    }
}

}  // namespace device
