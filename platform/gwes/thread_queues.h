// The message queues of the device's threads, made on a thread's first use
// of the window system.
//
// Owns: one MessageQueue (posted and sent messages, quit, timers) per thread.
// Lock: the table lock, held by the caller for every call.
#pragma once

#include <map>
#include <memory>

#include "gwes/gwes_host.h"
#include "gwes/message_queue.h"

namespace device {

class ThreadQueues {
  public:
    explicit ThreadQueues(GwesHost& host) : host_(host) {}
    ThreadQueues(const ThreadQueues&) = delete;
    ThreadQueues& operator=(const ThreadQueues&) = delete;

    // The thread's queue, made on first use (the calling thread is then
    // tracked, so that its end is told).
    MessageQueue& Of(ThreadId thread);
    // Null when the thread has made no queue.
    MessageQueue* Find(ThreadId thread);
    // Posts to the thread's queue and wakes the waiters; false when refused.
    bool Post(ThreadId thread, const MSG& msg);
    // Withdraws a message sent to `receiver`; true when it will never be
    // handled (withdrawn, or the receiver's queue is gone), false when the
    // receiver has taken it already.
    bool WithdrawSent(ThreadId receiver, const std::shared_ptr<SentMessage>& sent);
    // A window has gone: what was posted to it and its timers go too.
    void ForgetWindow(HWND hwnd);
    // The thread has ended: its queue goes and its senders get 0.
    void ThreadEnded(ThreadId thread);

  private:
    GwesHost& host_;
    std::map<ThreadId, std::unique_ptr<MessageQueue>> queues_;
};

}  // namespace device
