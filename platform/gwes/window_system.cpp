#include "gwes/window_system.h"

#include <algorithm>

#include "gwes/dialog_box.h"
#include "gwes/message_box_window.h"
#include "gwes/standard_controls.h"

namespace device {

WindowSystem::WindowSystem(GwesHost& host)
    : host_(host), desktopDirty_(RECT{0, 0, WindowTree::kScreenWidth, WindowTree::kScreenHeight}) {
    MessageBoxWindow::RegisterClass(*this);
    DialogBox::RegisterClasses(*this);
    RegisterStandardControls(*this);
}

MessageQueue& WindowSystem::QueueOf(ThreadId thread) {
    std::unique_ptr<MessageQueue>& queue = queues_[thread];
    if (!queue) {
        queue = std::make_unique<MessageQueue>();
        if (thread == host_.CurrentThread()) {
            host_.Track(thread, 0);
        }
    }
    return *queue;
}

LRESULT WindowSystem::CallWindowUnlocked(Lock& lock, HWND hwnd, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    if (w == nullptr) {
        return 0;
    }
    WNDPROC proc = w->proc;
    std::shared_ptr<WindowHandler> handler = w->handler;
    lock.unlock();
    LRESULT result = 0;
    if (handler) {
        result = (*handler)(hwnd, message, wParam, lParam);
    } else if (proc != nullptr) {
        result = proc(hwnd, message, wParam, lParam);
    }
    lock.lock();
    return result;
}

bool WindowSystem::SetWindowHandler(HWND hwnd, WindowHandler handler) {
    Lock lock = Acquire();
    Window* w = tree_.Find(hwnd);
    if (w == nullptr) {
        return false;
    }
    w->handler = handler ? std::make_shared<WindowHandler>(std::move(handler)) : nullptr;
    return true;
}

void WindowSystem::ThreadEnded(ThreadId thread) {
    Lock lock = Acquire();
    RectRegion uncovered;
    for (WindowId id : tree_.AllInTreeOrder()) {
        const Window* w = tree_.Find(id);
        if (w == nullptr || w->thread != thread) {
            continue;
        }
        uncovered.Add(Exposed(id));
        for (WindowId gone : tree_.SubtreeChildrenFirst(id)) {
            ForgetWindow(gone);
            tree_.Remove(gone);
        }
    }
    auto it = queues_.find(thread);
    if (it != queues_.end()) {
        it->second->AbandonSent();
        queues_.erase(it);
    }
    std::erase_if(messageBoxes_, [&](const OpenMessageBox& box) { return box.thread == thread; });
    PickNewForeground();
    InvalidateScreenLocked(uncovered);
    host_.WakeWaiters();
    PaintDesktop(lock);
}

void WindowSystem::ProcessEnded(ProcessId process) {
    Lock lock = Acquire();
    classes_.RemoveProcess(process);
}

void WindowSystem::ForgetWindow(WindowId id) {
    HWND hwnd = HandleOfWindow(id);
    for (auto& [thread, queue] : queues_) {
        queue->DropPostedFor(hwnd);
        queue->Timers().KillForWindow(hwnd);
    }
    if (capture_ == id) {
        capture_ = 0;
    }
    if (focus_ == id) {
        focus_ = 0;
    }
    if (foreground_ == id) {
        foreground_ = 0;
    }
    if (windowGone_) {
        RectRegion look = windowGone_(hwnd);
        look.Intersect(tree_.DesktopRegion());
        desktopDirty_.Add(look);
    }
}

void WindowSystem::SetWindowGoneListener(std::function<RectRegion(HWND)> listener) {
    Lock lock = Acquire();
    windowGone_ = std::move(listener);
}

void WindowSystem::PickNewForeground() {
    if (foreground_ != 0 && tree_.IsShown(foreground_)) {
        return;
    }
    foreground_ = 0;
    for (WindowId id : tree_.TopLevel()) {
        if (tree_.IsShown(id) && !tree_.Find(id)->NeverActive()) {
            foreground_ = id;
            return;
        }
    }
}

void WindowSystem::PlaySound(const std::u16string& name, UINT flags) {
    std::function<void(const std::u16string&, UINT)> sink;
    {
        Lock lock = Acquire();
        host_.LogEvent("sound", name);
        sink = soundSink_;
    }
    if (sink) {
        sink(name, flags);
    }
}

void WindowSystem::Beep(UINT type) {
    Lock lock = Acquire();
    std::string digits = std::to_string(type);
    host_.LogEvent("beep", std::u16string(digits.begin(), digits.end()));
}

void WindowSystem::SetSoundSink(std::function<void(const std::u16string&, UINT)> sink) {
    Lock lock = Acquire();
    soundSink_ = std::move(sink);
}

int WindowSystem::MessageBox(HWND owner, std::u16string_view text, std::u16string_view caption,
                             UINT style) {
    return MessageBoxWindow::Run(*this, owner, text, caption, style);
}

std::vector<OpenMessageBox> WindowSystem::OpenMessageBoxes() const {
    Lock lock = Acquire();
    return messageBoxes_;
}

bool WindowSystem::PressMessageBoxButton(HWND box, int button) {
    Lock lock = Acquire();
    for (const OpenMessageBox& open : messageBoxes_) {
        if (open.window == box &&
            std::find(open.buttons.begin(), open.buttons.end(), button) != open.buttons.end()) {
            return PostLocked(open.thread, MSG{box, WM_COMMAND, static_cast<WPARAM>(button), 0,
                                               host_.Now(), POINT{0, 0}});
        }
    }
    return false;
}

}  // namespace device
