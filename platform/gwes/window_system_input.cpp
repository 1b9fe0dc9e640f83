// Pen and key input from the host.
#include "gwes/window_system.h"

#include <algorithm>
#include <cstdint>

#include "gwes/typed_character.h"

namespace device {

namespace {

// One client coordinate as a pointer message carries it: 16 bits, so points
// left of or above the window wrap to large unsigned values. A point further
// from the window than 16 bits reach (possible under capture) becomes the
// nearest one a message can hold.
DWORD Coordinate16(int64_t value) {
    return static_cast<WORD>(
        static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)));
}

LPARAM PackPoint(int64_t x, int64_t y) {
    return static_cast<LPARAM>(Coordinate16(x) | (Coordinate16(y) << 16));
}

// The key that types `ch`: its own for letters, digits and the editing
// keys, VK_PACKET for every other character.
UINT KeyOfCharacter(char16_t ch) {
    if ((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z')) {
        return ch;
    }
    if (ch >= u'a' && ch <= u'z') {
        return ch - (u'a' - u'A');
    }
    switch (ch) {
        case u' ':
            return VK_SPACE;
        case u'\b':
            return VK_BACK;
        case u'\t':
            return VK_TAB;
        case u'\r':
        case u'\n':
            return VK_RETURN;
        case 0x1B:
            return VK_ESCAPE;
        default:
            return VK_PACKET;
    }
}

// A pen message's time: the event's own, if it has one, but never later
// than now nor earlier than the previous pen message's (unless that one lies
// ahead of now: the tick started again). Ticks wrap after 49 days, so they
// are compared by their difference.
uint32_t PenTime(std::optional<uint32_t> time, uint32_t now, uint32_t previous) {
    const auto later = [](uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) > 0; };
    const uint32_t at = time && !later(*time, now) ? *time : now;
    return later(previous, at) && !later(previous, now) ? previous : at;
}

}  // namespace

bool WindowSystem::PostPointer(UINT message, LONG x, LONG y, std::optional<uint32_t> time) {
    WindowId target = capture_;
    if (target == 0) {
        target = tree_.HitTest(x, y);
        // A disabled window takes no pointer input; a disabled child's parent does.
        while (target != 0 && !tree_.Find(target)->IsEnabled()) {
            target = tree_.Find(target)->parent;
        }
    }
    if (target == 0) {
        return false;
    }
    if (message == WM_LBUTTONDOWN) {
        WindowId top = tree_.TopLevelAncestor(target);
        if (top != foreground_ && !tree_.Find(top)->NeverActive()) {
            Activate(top);
        }
    }
    const Window& w = *tree_.Find(target);
    POINT origin = tree_.ClientOrigin(target);
    WPARAM keys = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
    lastPenTime_ = PenTime(time, host_.Now(), lastPenTime_);
    PostLocked(w.thread, MSG{HandleOfWindow(target), message, keys,
                             PackPoint(int64_t{x} - origin.x, int64_t{y} - origin.y), lastPenTime_,
                             POINT{x, y}});
    return true;
}

bool WindowSystem::InputAllowed() const {
    return !inputGate_ || inputGate_();
}

void WindowSystem::SetInputGate(std::function<bool()> gate) {
    Lock lock = Acquire();
    inputGate_ = std::move(gate);
}

void WindowSystem::PenDown(LONG x, LONG y, std::optional<uint32_t> time) {
    Lock lock = Acquire();
    if (!InputAllowed()) {
        return;
    }
    penDown_ = true;
    keys_[VK_LBUTTON] = true;
    const bool onWindow = PostPointer(WM_LBUTTONDOWN, x, y, time);
    PaintDesktop(lock);
    if (!onWindow && desktopTap_) {
        const std::function<void(LONG, LONG)> listener = desktopTap_;
        lock.unlock();
        listener(x, y);
    }
}

void WindowSystem::SetDesktopTapListener(std::function<void(LONG x, LONG y)> listener) {
    Lock lock = Acquire();
    desktopTap_ = std::move(listener);
}

void WindowSystem::PenMove(LONG x, LONG y, std::optional<uint32_t> time) {
    Lock lock = Acquire();
    if (penDown_ && InputAllowed()) {
        PostPointer(WM_MOUSEMOVE, x, y, time);
    }
}

void WindowSystem::PenUp(LONG x, LONG y, std::optional<uint32_t> time) {
    Lock lock = Acquire();
    if (!penDown_ || !InputAllowed()) {
        return;
    }
    penDown_ = false;
    keys_[VK_LBUTTON] = false;
    PostPointer(WM_LBUTTONUP, x, y, time);
}

void WindowSystem::PostKey(UINT message, UINT virtualKey, char16_t typed) {
    WindowId target = 0;
    if (foreground_ != 0) {
        const Window* focus = tree_.Find(focus_);
        const ThreadId foregroundThread = tree_.Find(foreground_)->thread;
        target = (focus != nullptr && focus->thread == foregroundThread) ? focus_ : foreground_;
    }
    if (target == 0) {
        return;
    }
    // Repeat count 1; key-up messages carry the previous-state and transition bits.
    LPARAM flags = message == WM_KEYUP ? static_cast<LPARAM>(0xC0000001u) : 1;
    flags |= TypedCharacterBits(typed);
    PostLocked(tree_.Find(target)->thread,
               MSG{HandleOfWindow(target), message, virtualKey, flags, host_.Now(), POINT{0, 0}});
}

void WindowSystem::TypeCharacter(char16_t ch) {
    if (ch == 0) {
        return;
    }
    Lock lock = Acquire();
    if (!InputAllowed()) {
        return;
    }
    const UINT key = KeyOfCharacter(ch);
    PostKey(WM_KEYDOWN, key, ch == u'\n' ? u'\r' : ch);
    PostKey(WM_KEYUP, key);
}

void WindowSystem::KeyDown(UINT virtualKey) {
    Lock lock = Acquire();
    if (!InputAllowed()) {
        return;
    }
    keys_[virtualKey & 0xFF] = true;
    PostKey(WM_KEYDOWN, virtualKey);
}

void WindowSystem::KeyUp(UINT virtualKey) {
    Lock lock = Acquire();
    if (!InputAllowed()) {
        return;
    }
    keys_[virtualKey & 0xFF] = false;
    PostKey(WM_KEYUP, virtualKey);
}

bool WindowSystem::KeyIsDown(UINT virtualKey) const {
    Lock lock = Acquire();
    return keys_[virtualKey & 0xFF];
}

}  // namespace device
