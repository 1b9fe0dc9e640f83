/*
 * Drives the random input of a Storm and checks for a way past the lock screen. Step chooses a
 * power cycle or one Input action. Input splits a roll of 0 to 99 into taps on controls, taps
 * anywhere, strokes, hardware button presses and time moving on. Every pen or button event is
 * followed by Settle, which counts it and runs the device until idle; any false result is passed
 * straight up so the caller stops. powerFaults_ only grows. LockScreenBypasses rescans the whole
 * device log on each call.
 */
#include "InkLogin/tests/LoginStorm.h"

#include <algorithm>
#include <mutex>
#include <string_view>

#include "InkLogin/tests/LoginDevice.h"

namespace inklogin_test {

namespace {

// Counts matching lines, not occurrences: a line holding the text twice adds 1.
int LogCount(const device::Device& device, const std::string& text) {
    int count = 0;
    for (const device::LogLine& line : device.Log()) {
        count += line.text.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

// The frame the device last drew, lit or not: while it is off the display
// is dark whatever it drew.
std::vector<uint32_t> ScreenPixels(device::Device& device) {
    return device.CaptureScreen(device::ScreenView::Drawn).Pixels();
}

// Programs started besides lock screens and the shell (which starts at the
// first power-on, to ask for the password); lock screens started besides
// `login` that still run.
std::vector<std::string> OtherStarts(device::Device& device, DWORD login) {
    // Process lines look like "process 42 started: \Windows\x.exe"; kStarted keeps its leading
    // space so it matches only after the id.
    static constexpr std::string_view kStarted = " started: ";
    static constexpr std::string_view kLockScreen = "\\InkLogin.exe";
    static constexpr std::string_view kShell = "started: \\Windows\\shell32.exe";
    std::vector<std::string> found;
    for (const device::LogLine& line : device.Log()) {
        const size_t at = line.text.find(kStarted);
        // Skips lines that are not process starts, and the shell's start.
        if (!line.text.starts_with("process ") || at == std::string::npos ||
            line.text.ends_with(kShell)) {
            continue;
        }
        if (!line.text.ends_with(kLockScreen)) {
            found.push_back("another program started: " + line.text);
            continue;
        }
        // "process " is 8 characters, so the id runs from 8 up to the space before "started": for
        // the line above, at is 10 and substr(8, 2) is "42".
        const DWORD process = static_cast<DWORD>(std::stoul(line.text.substr(8, at - 8)));
        // A lock screen started besides `login` that has already ended is not reported.
        if (process != login && device.IsRunning(process)) {
            found.push_back("a second lock screen runs: " + line.text);
        }
    }
    return found;
}

}  // namespace

bool Storm::Step() {
    // A power cycle is chosen about once in 100 steps, only when enabled.
    if (powerCycles_ && Pick(0, 99) == 0) {
        return PowerCycle();
    }
    return Input();
}

bool Storm::Input() {
    // Rolls 0-19 tap a control, 20-39 tap anywhere, 40-69 stroke, 70-89 press a button, 90-99 move
    // time.
    const int kind = Pick(0, 99);
    if (kind < 20) {
        const POINT controls[] = {kCardCloseBox, kLoginButton, kOwnerButton};
        const POINT& control = controls[Pick(0, 2)];
        // The tap lands up to 6 pixels off the control on each axis, so it can miss it.
        return Tap(control.x + Pick(-6, 6), control.y + Pick(-6, 6));
    }
    if (kind < 40) {
        return Tap(Pick(0, 239), Pick(0, 319));
    }
    if (kind < 70) {
        return Stroke();
    }
    if (kind < 90) {
        const auto buttons = device::AllHardwareButtons();
        const auto& button =
            buttons[static_cast<size_t>(Pick(0, static_cast<int>(buttons.size()) - 1))];
        return Press(button.button);
    }
    // One event for the time move, whether it becomes a jump or an Advance.
    ++events_;
    if (clockJumps_ && Pick(0, 1) == 0) {
        return JumpClock();
    }
    // From 1 ms up to 90 s of device time in one move.
    return device_.Advance(static_cast<uint32_t>(Pick(1, 90000)));
}

// While the device is off, nothing of the input may reach it: the log and
// the screen stay as they were until it is switched on again.
bool Storm::PowerCycle() {
    device_.PowerButton();
    ++events_;
    if (!device_.RunUntilIdle()) {
        return false;
    }
    // If the device stayed on, the fault is recorded and true is returned, so the storm goes on
    // without the off-time check.
    if (device_.PoweredOn()) {
        powerFaults_.push_back("the power button did not switch the device off");
        return true;
    }
    // Snapshot of log length and drawn frame, compared after the input given while off.
    const size_t logLines = device_.Log().size();
    const std::vector<uint32_t> screen = ScreenPixels(device_);
    // 0 to 4 ordinary actions while off; Input never starts a power cycle, so cycles do not nest.
    for (int i = Pick(0, 4); i > 0; --i) {
        if (!Input()) {
            return false;
        }
    }
    if (device_.Log().size() != logLines) {
        powerFaults_.push_back("the device logged something while it was off");
    }
    if (ScreenPixels(device_) != screen) {
        powerFaults_.push_back("the screen changed while the device was off");
    }
    device_.PowerButton();
    ++events_;
    // Counted even when the second press failed to switch the device on.
    ++powerCyclesDone_;
    if (!device_.PoweredOn()) {
        powerFaults_.push_back("the power button did not switch the device on");
    }
    return device_.RunUntilIdle();
}

bool Storm::JumpClock() {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(Pick(2003, 2030));
    time.wMonth = static_cast<WORD>(Pick(1, 12));
    // Days stop at 28 so that every month picked is valid.
    time.wDay = static_cast<WORD>(Pick(1, 28));
    time.wHour = static_cast<WORD>(Pick(0, 23));
    time.wMinute = static_cast<WORD>(Pick(0, 59));
    time.wSecond = static_cast<WORD>(Pick(0, 59));
    return device_.SetLocalTime(time) && device_.RunUntilIdle();
}

bool Storm::Settle() {
    ++events_;
    return device_.RunUntilIdle();
}

// A tap is two events: pen down, settle, pen up, settle.
bool Storm::Tap(int x, int y) {
    device_.PenDown(x, y);
    if (!Settle()) {
        return false;
    }
    device_.PenUp(x, y);
    return Settle();
}

bool Storm::Stroke() {
    int x = Pick(0, 239);
    int y = Pick(0, 319);
    device_.PenDown(x, y);
    if (!Settle()) {
        return false;
    }
    // 1 to 120 moves of at most 6 pixels each, 10 ms apart; the pen may wander up to 20 pixels off
    // the 240 by 320 screen.
    for (int i = Pick(1, 120); i > 0; --i) {
        x = std::clamp(x + Pick(-6, 6), -20, 260);
        y = std::clamp(y + Pick(-6, 6), -20, 340);
        if (!device_.Advance(10)) {
            return false;
        }
        device_.PenMove(x, y);
        if (!Settle()) {
            return false;
        }
    }
    device_.PenUp(x, y);
    return Settle();
}

bool Storm::Press(device::HardwareButton button) {
    device_.ButtonDown(button);
    if (!Settle()) {
        return false;
    }
    device_.ButtonUp(button);
    return Settle();
}

std::vector<std::string> LockScreenBypasses(device::Device& device, DWORD login, HWND window) {
    std::vector<std::string> found;
    if (!device.IsRunning(login)) {
        found.push_back("the lock screen's process ended");
    }
    // Looking the window up by class and title must give back the very handle taken at the start.
    if (device.FindWindow(u"INKLOGIN", u"InkLogin") != window) {
        found.push_back("the lock screen's window is gone or another");
    }
    const auto order = device.TopLevelWindows();
    if (order.empty() || order.front() != window) {
        found.push_back("another window is in front");
    }
    // A window whose extended style cannot be read counts as not topmost.
    if ((device.WindowLong(window, GWL_EXSTYLE).value_or(0) & WS_EX_TOPMOST) == 0) {
        found.push_back("the lock screen is not topmost");
    }
    const std::optional<RECT> rect = device.WindowRect(window);
    if (!rect || rect->left != 0 || rect->top != 0 || rect->right != 240 || rect->bottom != 320) {
        found.push_back("the lock screen does not cover the screen");
    }
    for (std::string& start : OtherStarts(device, login)) {
        found.push_back(std::move(start));
    }
    // Any such line anywhere in the log is reported, so once logged it shows on every later call.
    if (LogCount(device, "process start failed") != 0 ||
        LogCount(device, "shell cannot open") != 0) {
        found.push_back("the shell tried to start a program");
    }
    return found;
}

}  // namespace inklogin_test
