/*
 * Draws and drives the power-on password window. Show loads the owner line and the wrong-entry
 * count from the password store, creates the topmost window and, after earlier failures, starts a
 * pause. Taps, characters and the return key then feed Add, Erase and Submit, and all of them are
 * ignored while paused. Submit checks the entry and wipes it, then either marks the power-on lock
 * given and closes, or raises the count in the store and starts a longer pause that the timer
 * ends.
 */
#include "shell/password_prompt.h"

#include <algorithm>
#include <mutex>

#include "kernel/machine_core.h"
#include "shell/owner_record.h"
#include "shell/shell_paint.h"
#include "shell/shell_session.h"

namespace device {

namespace {

namespace paint = shell_paint;

constexpr UINT_PTR kPauseTimer = 1;
constexpr RECT kEntryBox = {30, 48, 214, 72};
constexpr RECT kStatusLine = {8, 74, 232, 96};

void WipeText(std::u16string& text) {
    std::fill(text.begin(), text.end(), u'\0');
    text.clear();
}

}  // namespace

UINT PasswordPrompt::PauseAfter(int failures) {
    if (failures <= 0) {
        return 0;
    }
    // The doublings stop at 20, so 1000 << 20, about 1.05e9, stays within a 32-bit UINT. One
    // failure gives 1000 ms and three give 4000 ms. From the tenth failure on, 512000 ms and up,
    // the cap of 300000 ms applies.
    const int doublings = std::min(failures - 1, 20);
    return std::min<UINT>(1000u << doublings, kLongestPause);
}

RECT PasswordPrompt::DigitKey(int digit) {
    // 1 2 3 / 4 5 6 / 7 8 9 / mode 0 back
    const int index = digit == 0 ? 10 : digit - 1;
    // Worked through: digit 1 is index 0, at {30, 98, 90, 132}. Digit 0 is index 10, column 1 row
    // 3, at {92, 212, 152, 246}, between the mode and back keys.
    const LONG left = 30 + (index % 3) * 62;
    const LONG top = 98 + (index / 3) * 38;
    return {left, top, left + 60, top + 34};
}

PasswordPrompt::PasswordPrompt(ShellSession& session) : ShellWindow(session, kClass) {
    // Room for the longest entry up front: no reallocation leaves a copy behind.
    entry_.reserve(kLongest + 1);
}

PasswordPrompt::~PasswordPrompt() {
    // The entry is wiped when the window object goes, whatever path ended it.
    Wipe();
}

bool PasswordPrompt::Show() {
    const OwnerRecord owner = OwnerRecord::Read(session_.machine().registry());
    // The owner's details appear only when the record asks for them and has a name, so the
    // telephone alone is never shown.
    if (owner.show_at_power_on && !owner.name.empty()) {
        ownerName_ = owner.name;
        ownerTelephone_ = owner.telephone;
    }
    {
        MachineCore& machine = session_.machine();
        // The failure count lives in the password store and is read under the kernel mutex.
        std::lock_guard lock(machine.kernel().Mutex());
        failures_ = machine.passwords().WrongEntries();
    }
    if (!Create(WS_EX_TOPMOST, kPlace, u"Password")) {
        return false;
    }
    session_.machine().Log("password prompt: shown");
    if (failures_ > 0) {
        // A reset does not shorten the wait the last wrong entry earned.
        Pause();
    }
    return true;
}

void PasswordPrompt::Paint(HDC dc) {
    paint::Fill(dc, {0, 0, kPlace.right, kPlace.bottom}, paint::kWhite);
    paint::TitleBand(dc, 240, u"Password", false);
    paint::Text(dc, {8, 26, 232, 46},
                strong_ ? u"Type your password, then tap Enter."
                        : u"Enter your password to use the device.",
                paint::kInk, DT_LEFT | DT_WORDBREAK);
    paint::Fill(dc, kEntryBox, paint::kWhite);
    paint::Frame(dc, kEntryBox, paint::kInk);
    // Only stars, one per typed unit, reach the screen.
    paint::Text(dc, {kEntryBox.left + 6, kEntryBox.top, kEntryBox.right - 6, kEntryBox.bottom},
                std::u16string(entry_.size(), u'*'), paint::kInk,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE, true, 14);
    if (paused_) {
        paint::Text(dc, kStatusLine, u"Wrong password. Please wait.", paint::kAlert,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else if (failures_ > 0) {
        paint::Text(dc, kStatusLine, u"Wrong password. Try again.", paint::kAlert,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // During a pause the keys are drawn disabled, and Tap and Character also ignore input then.
    const bool enabled = !paused_;
    if (strong_) {
        paint::Text(dc, {30, 104, 214, 208},
                    u"Use the keyboard, or the input panel: its key is at the bottom right. "
                    u"Tap 123 for the keypad.",
                    paint::kGrey, DT_CENTER | DT_WORDBREAK);
    } else {
        for (int digit = 0; digit <= 9; ++digit) {
            const char16_t label[] = {static_cast<char16_t>(u'0' + digit), 0};
            paint::Button(dc, DigitKey(digit), label, enabled);
        }
    }
    paint::Button(dc, kModeKey, strong_ ? u"123" : u"abc", enabled);
    paint::Button(dc, kBackKey, u"<-", enabled);
    paint::Button(dc, kEnterKey, u"Enter", enabled);
    if (!ownerName_.empty()) {
        // The telephone only when the line holds it; a name too long for
        // the line starts at its left and is cut at its right.
        constexpr RECT kOwnerLine = {8, 277, 232, 293};
        constexpr int kRoom = kOwnerLine.right - kOwnerLine.left;
        std::u16string line = u"Owner: " + ownerName_;
        if (!ownerTelephone_.empty() &&
            paint::TextWidth(dc, line + u", " + ownerTelephone_, false, 11) <= kRoom) {
            line += u", " + ownerTelephone_;
        }
        // A line that fits is centered; one that does not starts at the left and is cut at the
        // right.
        const UINT across = paint::TextWidth(dc, line, false, 11) <= kRoom ? DT_CENTER : DT_LEFT;
        paint::Text(dc, kOwnerLine, line, paint::kGrey, across | DT_VCENTER | DT_SINGLELINE, false,
                    11);
    }
}

void PasswordPrompt::Tap(POINT point) {
    if (paused_) {
        return;
    }
    if (paint::Inside(kModeKey, point)) {
        strong_ = !strong_;
        Redraw();
    } else if (paint::Inside(kBackKey, point)) {
        Erase();
    } else if (paint::Inside(kEnterKey, point)) {
        Submit();
    } else if (!strong_) {
        for (int digit = 0; digit <= 9; ++digit) {
            if (paint::Inside(DigitKey(digit), point)) {
                // Digit keys answer only in PIN mode; in strong mode the keypad area holds text
                // instead.
                Add(static_cast<WCHAR>(u'0' + digit));
            }
        }
    }
}

void PasswordPrompt::Character(WCHAR character) {
    if (paused_) {
        return;
    }
    if (character == u'\r') {
        Submit();
    } else if (character == u'\b') {
        Erase();
    } else if (character >= u' ' && (strong_ || (character >= u'0' && character <= u'9'))) {
        Add(character);
    }
}

void PasswordPrompt::Key(UINT virtualKey) {
    // The action button of the direction pad sends only the key.
    if (virtualKey == VK_RETURN && !paused_) {
        Submit();
    }
}

void PasswordPrompt::Add(WCHAR character) {
    // Input beyond 40 units is dropped, so entry_ never outgrows the capacity reserved in the
    // constructor.
    if (entry_.size() < kLongest) {
        entry_ += character;
        Redraw();
    }
}

void PasswordPrompt::Erase() {
    if (!entry_.empty()) {
        // The last unit is zeroed before pop_back, so no typed character stays in the buffer past
        // the string's end.
        entry_.back() = u'\0';
        entry_.pop_back();
        Redraw();
    }
}

void PasswordPrompt::Submit() {
    if (entry_.empty()) {
        return;
    }
    // The entry is checked once and wiped straight after, before either outcome is handled.
    const bool right = CheckPassword(entry_.data()) != FALSE;
    Wipe();
    MachineCore& machine = session_.machine();
    if (right) {
        {
            std::lock_guard lock(machine.kernel().Mutex());
            // Marking the lock given is what ends the locked state. It is done under the kernel
            // mutex, like the other store accesses.
            machine.powerOnLock().Given();
        }
        machine.Log("password prompt: opened");
        Close();
        return;
    }
    ++failures_;
    {
        // Written before the pause starts: a reset now finds the count.
        std::lock_guard lock(machine.kernel().Mutex());
        machine.passwords().SetWrongEntries(failures_);
    }
    machine.Log("password prompt: wrong password (" + std::to_string(failures_) + " in a row, " +
                std::to_string(PauseAfter(failures_) / 1000) + " s pause)");
    Pause();
}

void PasswordPrompt::Pause() {
    paused_ = true;
    // The timer's period is the earned pause, and Timer stops it on its first tick, so it fires
    // once.
    SetTimer(Window(), kPauseTimer, PauseAfter(failures_), nullptr);
    Redraw();
}

void PasswordPrompt::Timer(UINT_PTR id) {
    if (id == kPauseTimer) {
        // Killed first so the repeating timer does not tick again.
        KillTimer(Window(), kPauseTimer);
        paused_ = false;
        Redraw();
    }
}

void PasswordPrompt::Wipe() {
    WipeText(entry_);
}

}  // namespace device
