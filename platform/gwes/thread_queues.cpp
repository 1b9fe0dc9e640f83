/*
 * A map from thread id to message queue holds the threads' queues, each made on the thread's first
 * Of call. Post queues and then wakes waiters. WithdrawSent lets a sender cancel a sent message.
 * ForgetWindow purges a destroyed window's posts and timers in every queue, and ThreadEnded drops
 * a queue.
 */
#include "gwes/thread_queues.h"

namespace device {

MessageQueue& ThreadQueues::Of(ThreadId thread) {
    std::unique_ptr<MessageQueue>& queue = queues_[thread];
    if (!queue) {
        queue = std::make_unique<MessageQueue>();
        // Only the calling thread is tracked with the host, so the host tells of its end.
        if (thread == host_.CurrentThread()) {
            host_.Track(thread, 0);
        }
    }
    return *queue;
}

MessageQueue* ThreadQueues::Find(ThreadId thread) {
    auto it = queues_.find(thread);
    return it == queues_.end() ? nullptr : it->second.get();
}

bool ThreadQueues::Post(ThreadId thread, const MSG& msg) {
    if (!Of(thread).Post(msg)) {
        return false;
    }
    host_.WakeWaiters();
    return true;
}

bool ThreadQueues::WithdrawSent(ThreadId receiver, const std::shared_ptr<SentMessage>& sent) {
    MessageQueue* queue = Find(receiver);
    // With no queue, the message can never be handled, so the result is true.
    return queue == nullptr || queue->CancelSent(sent);
}

void ThreadQueues::ForgetWindow(HWND hwnd) {
    for (auto& [thread, queue] : queues_) {
        queue->DropPostedFor(hwnd);
        queue->Timers().KillForWindow(hwnd);
    }
}

void ThreadQueues::ThreadEnded(ThreadId thread) {
    auto it = queues_.find(thread);
    if (it != queues_.end()) {
        // Pending senders are answered before the queue is freed.
        it->second->AbandonSent();
        queues_.erase(it);
    }
}

}  // namespace device
