#include "gwes/input_router.h"

#include <algorithm>
#include <cstdint>

#include "gwes/typed_character.h"
#include "winres.h"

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

bool InputRouter::PostPointer(UINT message, LONG x, LONG y, std::optional<uint32_t> time) {
    WindowId target = activation_.Capture();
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
        if (top != activation_.Foreground() && !tree_.Find(top)->NeverActive()) {
            activation_.Activate(top);
        }
    }
    const Window& w = *tree_.Find(target);
    POINT origin = tree_.ClientOrigin(target);
    WPARAM keys = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
    lastPenTime_ = PenTime(time, host_.Now(), lastPenTime_);
    queues_.Post(w.thread, MSG{HandleOfWindow(target), message, keys,
                               PackPoint(int64_t{x} - origin.x, int64_t{y} - origin.y),
                               lastPenTime_, POINT{x, y}});
    return true;
}

void InputRouter::PenDown(GwesLock& lock, LONG x, LONG y, std::optional<uint32_t> time) {
    if (!InputAllowed()) {
        return;
    }
    penDown_ = true;
    keys_[VK_LBUTTON] = true;
    const bool onWindow = PostPointer(WM_LBUTTONDOWN, x, y, time);
    desktop_.Paint(lock, activation_.Foreground());
    if (!onWindow && desktopTap_) {
        const TapListener listener = desktopTap_;
        lock.unlock();
        listener(x, y);
        lock.lock();
    }
}

void InputRouter::PenMove(LONG x, LONG y, std::optional<uint32_t> time) {
    if (penDown_ && InputAllowed()) {
        PostPointer(WM_MOUSEMOVE, x, y, time);
    }
}

void InputRouter::PenUp(LONG x, LONG y, std::optional<uint32_t> time) {
    if (!penDown_ || !InputAllowed()) {
        return;
    }
    penDown_ = false;
    keys_[VK_LBUTTON] = false;
    PostPointer(WM_LBUTTONUP, x, y, time);
}

void InputRouter::PostKey(UINT message, UINT virtualKey, char16_t typed) {
    WindowId target = 0;
    const WindowId foreground = activation_.Foreground();
    if (foreground != 0) {
        const Window* focus = tree_.Find(activation_.Focus());
        const ThreadId foregroundThread = tree_.Find(foreground)->thread;
        target = (focus != nullptr && focus->thread == foregroundThread) ? activation_.Focus()
                                                                         : foreground;
    }
    if (target == 0) {
        return;
    }
    // Repeat count 1; key-up messages carry the previous-state and transition bits.
    LPARAM flags = message == WM_KEYUP ? static_cast<LPARAM>(0xC0000001u) : 1;
    flags |= TypedCharacterBits(typed);
    queues_.Post(tree_.Find(target)->thread,
                 MSG{HandleOfWindow(target), message, virtualKey, flags, host_.Now(), POINT{0, 0}});
}

void InputRouter::TypeCharacter(char16_t ch) {
    if (ch == 0 || !InputAllowed()) {
        return;
    }
    const UINT key = KeyOfCharacter(ch);
    PostKey(WM_KEYDOWN, key, ch == u'\n' ? u'\r' : ch);
    PostKey(WM_KEYUP, key);
}

void InputRouter::KeyDown(UINT virtualKey) {
    if (!InputAllowed()) {
        return;
    }
    keys_[virtualKey & 0xFF] = true;
    PostKey(WM_KEYDOWN, virtualKey);
}

void InputRouter::KeyUp(UINT virtualKey) {
    if (!InputAllowed()) {
        return;
    }
    keys_[virtualKey & 0xFF] = false;
    PostKey(WM_KEYUP, virtualKey);
}

BYTE InputRouter::Modifiers() const {
    return static_cast<BYTE>((KeyIsDown(VK_SHIFT) ? FSHIFT : 0) |
                             (KeyIsDown(VK_CONTROL) ? FCONTROL : 0) |
                             (KeyIsDown(VK_MENU) ? FALT : 0));
}

}  // namespace device
