// Posting, sending, receiving and dispatching messages; quit and timers.
#include <algorithm>

#include "gwes/typed_character.h"
#include "gwes/window_system.h"

namespace device {

namespace {

// The character a key-down makes: the one typed, else those of letters,
// digits, space and the editing keys.
char16_t CharacterOfKey(UINT key, LPARAM lParam, bool shift) {
    if (const char16_t typed = TypedCharacterOf(lParam)) {
        return typed;
    }
    if ((key >= '0' && key <= '9') || key == VK_SPACE || key == VK_RETURN || key == VK_BACK ||
        key == VK_TAB || key == VK_ESCAPE) {
        return static_cast<char16_t>(key);
    }
    if (key >= 'A' && key <= 'Z') {
        return static_cast<char16_t>(shift ? key : key + ('a' - 'A'));
    }
    return 0;
}

}  // namespace

bool WindowSystem::PostLocked(ThreadId thread, const MSG& msg) {
    if (!QueueOf(thread).Post(msg)) {
        return false;
    }
    host_.WakeWaiters();
    return true;
}

bool WindowSystem::PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Lock lock = Acquire();
    MSG msg{hwnd, message, wParam, lParam, host_.Now(), POINT{0, 0}};
    if (hwnd == nullptr) {
        ThreadId self = host_.CurrentThread();
        return self != 0 && PostLocked(self, msg);
    }
    const Window* w = tree_.Find(hwnd);
    return w != nullptr && PostLocked(w->thread, msg);
}

bool WindowSystem::PostThreadMessage(ThreadId thread, UINT message, WPARAM wParam, LPARAM lParam) {
    Lock lock = Acquire();
    // Only threads that have made a queue (by creating a window or asking for
    // a message) can be posted to.
    if (queues_.find(thread) == queues_.end()) {
        return false;
    }
    return PostLocked(thread, MSG{nullptr, message, wParam, lParam, host_.Now(), POINT{0, 0}});
}

LRESULT WindowSystem::SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Lock lock = Acquire();
    return SendLocked(lock, hwnd, message, wParam, lParam);
}

LRESULT WindowSystem::SendLocked(Lock& lock, HWND hwnd, UINT message, WPARAM wParam,
                                 LPARAM lParam) {
    const Window* w = tree_.Find(hwnd);
    if (w == nullptr) {
        return 0;
    }
    const ThreadId self = host_.CurrentThread();
    if (w->thread == self) {
        return CallWindowUnlocked(lock, hwnd, message, wParam, lParam);
    }
    auto sent = std::make_shared<SentMessage>();
    sent->hwnd = hwnd;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    QueueOf(w->thread).Send(sent);
    host_.WakeWaiters();
    // While waiting, handle what others send to this thread, so that two
    // threads sending to each other do not wait forever.
    MessageQueue* own = self == 0 ? nullptr : &QueueOf(self);
    const ThreadId receiver = w->thread;
    while (!sent->done) {
        if (own != nullptr) {
            DeliverSent(lock, *own);
            if (sent->done) {
                break;
            }
        }
        const bool woken = host_.Wait(
            lock, [&] { return sent->done || (own != nullptr && own->HasSent()); }, std::nullopt);
        if (!woken && !sent->done) {
            // Nothing will handle it: withdraw it, so that the receiver never
            // reads arguments that point into this caller.
            auto it = queues_.find(receiver);
            if (it == queues_.end() || it->second->CancelSent(sent)) {
                return 0;
            }
        }
    }
    return sent->result;
}

void WindowSystem::DeliverSent(Lock& lock, MessageQueue& queue) {
    while (std::shared_ptr<SentMessage> sent = queue.TakeSent()) {
        sent->result =
            CallWindowUnlocked(lock, sent->hwnd, sent->message, sent->wParam, sent->lParam);
        sent->done = true;
        host_.WakeWaiters();
    }
}

WindowId WindowSystem::PaintCandidate(ThreadId thread, const MessageFilter& filter) const {
    for (WindowId id : tree_.AllInTreeOrder()) {
        const Window& w = *tree_.Find(id);
        if (w.thread == thread && !w.update.Empty() && !w.destroying &&
            filter.Matches(HandleOfWindow(id), WM_PAINT) && tree_.IsShown(id)) {
            return id;
        }
    }
    return 0;
}

bool WindowSystem::ReceiveMessage(MSG* out, const MessageFilter& filter, bool remove, bool wait) {
    Lock lock = Acquire();
    const ThreadId self = host_.CurrentThread();
    MessageQueue& queue = QueueOf(self);
    for (;;) {
        DeliverSent(lock, queue);
        std::optional<MSG> msg = queue.TakePosted(filter, remove);
        if (msg && remove) {
            queue.NoteKeyMessage(*msg);
        }
        if (!msg) {
            msg = queue.TakeQuit(remove);
        }
        if (!msg) {
            if (WindowId id = PaintCandidate(self, filter)) {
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
        const bool woken = host_.Wait(
            lock,
            [&] {
                std::optional<uint32_t> due = queue.Timers().NextDue();
                return queue.HasSent() || queue.HasPosted(filter) || queue.QuitPending() ||
                       PaintCandidate(self, filter) != 0 || (due && TickReached(host_.Now(), *due));
            },
            queue.Timers().NextDue());
        if (!woken) {
            return false;
        }
    }
}

LRESULT WindowSystem::DispatchMessage(const MSG& msg) {
    if (msg.message == WM_TIMER && msg.lParam != 0) {
        auto proc = reinterpret_cast<TIMERPROC>(msg.lParam);
        proc(msg.hwnd, WM_TIMER, static_cast<UINT>(msg.wParam), host_.Now());
        return 0;
    }
    Lock lock = Acquire();
    return CallWindowUnlocked(lock, msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

bool WindowSystem::TranslateMessage(const MSG& msg) {
    if (msg.message != WM_KEYDOWN) {
        return false;
    }
    const char16_t ch =
        CharacterOfKey(static_cast<UINT>(msg.wParam), msg.lParam, KeyIsDown(VK_SHIFT));
    if (ch == 0) {
        return false;
    }
    Lock lock = Acquire();
    const Window* w = tree_.Find(msg.hwnd);
    if (w == nullptr) {
        return false;
    }
    return PostLocked(w->thread, MSG{msg.hwnd, WM_CHAR, ch, msg.lParam, msg.time, msg.pt});
}

void WindowSystem::PostQuitMessage(int exitCode) {
    Lock lock = Acquire();
    QueueOf(host_.CurrentThread()).PostQuit(exitCode);
    host_.WakeWaiters();
}

UINT WindowSystem::SetTimer(HWND hwnd, UINT id, UINT interval, TIMERPROC proc) {
    Lock lock = Acquire();
    ThreadId thread = host_.CurrentThread();
    if (hwnd != nullptr) {
        const Window* w = tree_.Find(hwnd);
        if (w == nullptr) {
            return 0;
        }
        thread = w->thread;
    }
    UINT result = QueueOf(thread).Timers().Set(hwnd, id, interval, proc, host_.Now());
    host_.WakeWaiters();
    return result;
}

bool WindowSystem::KillTimer(HWND hwnd, UINT id) {
    Lock lock = Acquire();
    ThreadId thread = host_.CurrentThread();
    if (hwnd != nullptr) {
        const Window* w = tree_.Find(hwnd);
        if (w == nullptr) {
            return false;
        }
        thread = w->thread;
    }
    auto it = queues_.find(thread);
    return it != queues_.end() && it->second->Timers().Kill(hwnd, id);
}

void WindowSystem::RunModalLoop(const std::function<bool()>& done, HWND dialog) {
    MSG msg{};
    while (!done()) {
        if (!ReceiveMessage(&msg, MessageFilter{}, true, true)) {
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The outer loop must still see the quit request.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (dialog != nullptr && IsDialogMessage(dialog, msg)) {
            continue;
        }
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
}

LRESULT WindowSystem::CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam,
                                     LPARAM lParam) {
    return proc == nullptr ? 0 : proc(hwnd, message, wParam, lParam);
}

}  // namespace device
