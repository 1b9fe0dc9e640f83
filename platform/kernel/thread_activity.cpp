/*
 * Keeps running_ in step with counted threads: Blocks drops the caller from the count and tells
 * the host once it reaches zero, and Wake puts a waiting thread back.
 */
#include "kernel/thread_activity.h"

namespace device {

void ThreadActivity::Left(const Thread& thread) {
    if (thread.counted) {
        --running_;
    }
}

void ThreadActivity::Blocks(Thread& self) {
    self.waiting = true;
    self.woken = false;
    if (self.counted && --running_ == 0) {
        host_.notify_all();
    }
}

void ThreadActivity::Wake(Thread& thread) {
    // A second Wake of the same thread does nothing, so one thread is never counted twice.
    if (!thread.waiting) {
        return;
    }
    thread.waiting = false;
    thread.woken = true;
    if (thread.counted) {
        ++running_;
    }
    thread.wake.notify_one();
}

}  // namespace device
