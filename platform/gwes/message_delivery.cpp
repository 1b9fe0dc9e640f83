/*
 * Moves messages between threads and into window procedures. Send calls the procedure directly on
 * the window's own thread. Otherwise it queues a SentMessage for the owner and waits, handling
 * sends to itself meanwhile. Receive first handles sent messages at once. It then returns a posted
 * message, a quit, a synthesised WM_PAINT or a due timer, in that order, or else waits. Calls
 * given a GwesLock enter with it held; CallWindow and Dispatch drop it only around the procedure
 * call, so window state may differ after.
 */
#include "gwes/message_delivery.h"

#include "gwes/typed_character.h"

namespace device {

namespace {

// The character a key-down makes: the one typed, else those of letters,
// digits, space and the editing keys.
char16_t CharacterOfKey(UINT key, LPARAM lParam, bool shift) {
    // A character carried in lParam wins. Letters follow shift alone, and keys not listed, such as
    // punctuation, give none.
    if (const char16_t typed = TypedCharacterOf(lParam)) {
        return typed;
    }
    if ((key >= '0' && key <= '9') || key == VK_SPACE || key == VK_RETURN || key == VK_BACK ||
        key == VK_TAB || key == VK_ESCAPE) {
        return static_cast<char16_t>(key);
    }
    if (key >= 'A' && key <= 'Z') {
        // With shift, 'A' stays 'A'; without it, 32 is added to give 'a'.
        return static_cast<char16_t>(shift ? key : key + ('a' - 'A'));
    }
    return 0;
}

}  // namespace

LRESULT MessageDelivery::CallWindow(GwesLock& lock, HWND hwnd, UINT message, WPARAM wParam,
                                    LPARAM lParam) {
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    if (w == nullptr) {
        return 0;
    }
    // Copied before unlocking. The shared_ptr keeps the handler alive even if the window clears or
    // replaces it meanwhile.
    WNDPROC proc = w->proc;
    std::shared_ptr<WindowHandler> handler = w->handler;
    lock.unlock();
    LRESULT result = 0;
    // A handler takes precedence over the procedure; with neither, the result is 0.
    if (handler) {
        result = (*handler)(hwnd, message, wParam, lParam);
    } else if (proc != nullptr) {
        result = proc(hwnd, message, wParam, lParam);
    }
    lock.lock();
    return result;
}

LRESULT MessageDelivery::Send(GwesLock& lock, HWND hwnd, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    const Window* w = tree_.Find(hwnd);
    if (w == nullptr) {
        return 0;
    }
    const ThreadId self = host_.CurrentThread();
    // The window's own thread calls it directly, with no queue.
    if (w->thread == self) {
        return CallWindow(lock, hwnd, message, wParam, lParam);
    }
    auto sent = std::make_shared<SentMessage>();
    sent->hwnd = hwnd;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    queues_.Of(w->thread).Send(sent);
    host_.WakeWaiters();
    // While waiting, handle what others send to this thread, so that two
    // threads sending to each other do not wait forever.
    MessageQueue* own = self == 0 ? nullptr : &queues_.Of(self);
    const ThreadId receiver = w->thread;
    while (!sent->done) {
        if (own != nullptr) {
            DeliverSent(lock, *own);
            if (sent->done) {
                break;
            }
        }
        // No deadline is given, so only a failed wait returns unwoken.
        const bool woken = host_.Wait(
            lock, [&] { return sent->done || (own != nullptr && own->HasSent()); }, std::nullopt);
        // Nothing will handle it: withdraw it, so that the receiver never
        // reads arguments that point into this caller.
        if (!woken && !sent->done && queues_.WithdrawSent(receiver, sent)) {
            // If the receiver has already taken it, withdrawal fails and the loop keeps waiting
            // for the result.
            return 0;
        }
    }
    return sent->result;
}

void MessageDelivery::DeliverSent(GwesLock& lock, MessageQueue& queue) {
    // The result is stored before done is set and waiters are woken. Messages sent during a call
    // are taken on the next turn of the loop.
    while (std::shared_ptr<SentMessage> sent = queue.TakeSent()) {
        sent->result = CallWindow(lock, sent->hwnd, sent->message, sent->wParam, sent->lParam);
        sent->done = true;
        host_.WakeWaiters();
    }
}

bool MessageDelivery::Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{hwnd, message, wParam, lParam, host_.Now(), POINT{0, 0}};
    // A null window posts a thread message to the caller's own queue; for thread 0 it fails.
    if (hwnd == nullptr) {
        ThreadId self = host_.CurrentThread();
        return self != 0 && queues_.Post(self, msg);
    }
    const Window* w = tree_.Find(hwnd);
    return w != nullptr && queues_.Post(w->thread, msg);
}

bool MessageDelivery::PostToThread(ThreadId thread, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only threads that have made a queue (by creating a window or asking for
    // a message) can be posted to.
    if (queues_.Find(thread) == nullptr) {
        return false;
    }
    return queues_.Post(thread, MSG{nullptr, message, wParam, lParam, host_.Now(), POINT{0, 0}});
}

bool MessageDelivery::Receive(GwesLock& lock, MSG* out, const MessageFilter& filter, bool remove,
                              bool wait) {
    const ThreadId self = host_.CurrentThread();
    MessageQueue& queue = queues_.Of(self);
    for (;;) {
        DeliverSent(lock, queue);
        // Posted messages come before the quit, so a quit waits until no matching posted message
        // remains.
        std::optional<MSG> msg = queue.TakePosted(filter, remove);
        // Only a removed message goes to NoteKeyMessage; a peek does not.
        if (msg && remove) {
            queue.NoteKeyMessage(*msg);
        }
        if (!msg) {
            msg = queue.TakeQuit(remove);
        }
        if (!msg) {
            // WM_PAINT is made here, not queued, and only when nothing above is pending.
            if (WindowId id = paint_.PaintCandidate(self, filter)) {
                msg = MSG{HandleOfWindow(id), WM_PAINT, 0, 0, host_.Now(), POINT{0, 0}};
            }
        }
        if (!msg) {
            msg = queue.Timers().TakeDue(host_.Now(), filter, remove);
        }
        if (msg) {
            *out = *msg;
            return true;
        }
        if (!wait) {
            return false;
        }
        // Wakes on anything the loop could return, or at the next timer's due time. The loop then
        // checks again, so a wake with nothing ready costs one pass.
        const bool woken = host_.Wait(
            lock,
            [&] {
                std::optional<uint32_t> due = queue.Timers().NextDue();
                return queue.HasSent() || queue.HasPosted(filter) || queue.QuitPending() ||
                       paint_.PaintCandidate(self, filter) != 0 ||
                       (due && TickReached(host_.Now(), *due));
            },
            queue.Timers().NextDue());
        // A failed wait ends Receive with false and *out untouched.
        if (!woken) {
            return false;
        }
    }
}

LRESULT MessageDelivery::Dispatch(GwesLock& lock, const MSG& msg) {
    // The TIMERPROC travels in lParam, and it receives the current time, not the message's time.
    if (msg.message == WM_TIMER && msg.lParam != 0) {
        // A timer procedure is called directly, never through the window.
        lock.unlock();
        auto proc = reinterpret_cast<TIMERPROC>(msg.lParam);
        proc(msg.hwnd, WM_TIMER, static_cast<UINT>(msg.wParam), host_.Now());
        lock.lock();
        return 0;
    }
    return CallWindow(lock, msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

// Posts WM_CHAR to the window's thread, keeping the key's lParam, time and point. Other messages,
// and keys without a character, post nothing.
bool MessageDelivery::Translate(const MSG& msg, bool shiftDown) {
    if (msg.message != WM_KEYDOWN) {
        return false;
    }
    const char16_t ch = CharacterOfKey(static_cast<UINT>(msg.wParam), msg.lParam, shiftDown);
    if (ch == 0) {
        return false;
    }
    const Window* w = tree_.Find(msg.hwnd);
    if (w == nullptr) {
        return false;
    }
    return queues_.Post(w->thread, MSG{msg.hwnd, WM_CHAR, ch, msg.lParam, msg.time, msg.pt});
}

void MessageDelivery::PostQuit(int exitCode) {
    // The quit goes to the caller's queue; the wake lets a waiting Receive see it.
    queues_.Of(host_.CurrentThread()).PostQuit(exitCode);
    host_.WakeWaiters();
}

UINT MessageDelivery::SetTimer(HWND hwnd, UINT id, UINT interval, TIMERPROC proc) {
    ThreadId thread = host_.CurrentThread();
    // A window's timer lives in the queue of the window's thread, not the caller's; a null window
    // uses the caller's queue.
    if (hwnd != nullptr) {
        const Window* w = tree_.Find(hwnd);
        if (w == nullptr) {
            return 0;
        }
        thread = w->thread;
    }
    UINT result = queues_.Of(thread).Timers().Set(hwnd, id, interval, proc, host_.Now());
    host_.WakeWaiters();
    return result;
}

bool MessageDelivery::KillTimer(HWND hwnd, UINT id) {
    ThreadId thread = host_.CurrentThread();
    if (hwnd != nullptr) {
        const Window* w = tree_.Find(hwnd);
        if (w == nullptr) {
            return false;
        }
        thread = w->thread;
    }
    // Uses Find, so a thread with no queue gives false.
    MessageQueue* queue = queues_.Find(thread);
    return queue != nullptr && queue->Timers().Kill(hwnd, id);
}

}  // namespace device
