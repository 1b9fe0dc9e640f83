#include "LoginStorm.h"

#include <algorithm>

#include "LoginDevice.h"
#include "gwes/window_system.h"
#include "shell/button_router.h"
#include "shell/hardware_button.h"

namespace inklogin_test {

namespace {

int LogCount(const device::Device& device, const std::string& text) {
    int count = 0;
    for (const device::LogLine& line : device.Log()) {
        count += line.text.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

}  // namespace

bool Storm::Step() {
    const int kind = Pick(0, 99);
    if (kind < 20) {
        const POINT controls[] = {kCardCloseBox, kLoginButton, kOwnerButton};
        const POINT& control = controls[Pick(0, 2)];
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
    ++events_;
    if (clockJumps_ && Pick(0, 1) == 0) {
        return JumpClock();
    }
    return device_.Advance(static_cast<uint32_t>(Pick(1, 90000)));
}

bool Storm::JumpClock() {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(Pick(2003, 2030));
    time.wMonth = static_cast<WORD>(Pick(1, 12));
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

bool Storm::Tap(int x, int y) {
    device_.windows().PenDown(x, y);
    if (!Settle()) {
        return false;
    }
    device_.windows().PenUp(x, y);
    return Settle();
}

bool Storm::Stroke() {
    int x = Pick(0, 239);
    int y = Pick(0, 319);
    device_.windows().PenDown(x, y);
    if (!Settle()) {
        return false;
    }
    for (int i = Pick(1, 120); i > 0; --i) {
        x = std::clamp(x + Pick(-6, 6), -20, 260);
        y = std::clamp(y + Pick(-6, 6), -20, 340);
        if (!device_.Advance(10)) {
            return false;
        }
        device_.windows().PenMove(x, y);
        if (!Settle()) {
            return false;
        }
    }
    device_.windows().PenUp(x, y);
    return Settle();
}

bool Storm::Press(device::HardwareButton button) {
    device::ButtonRouter::Route(device_.machine(), button, true);
    if (!Settle()) {
        return false;
    }
    device::ButtonRouter::Route(device_.machine(), button, false);
    return Settle();
}

std::vector<std::string> LockScreenBypasses(device::Device& device, DWORD login, HWND window) {
    std::vector<std::string> found;
    device::WindowSystem& windows = device.windows();
    if (!device.IsRunning(login)) {
        found.push_back("the lock screen's process ended");
    }
    if (windows.FindWindow(u"INKLOGIN", u"InkLogin") != window) {
        found.push_back("the lock screen's window is gone or another");
    }
    const auto order = windows.TopLevelWindows();
    if (order.empty() || order.front() != window) {
        found.push_back("another window is in front");
    }
    if ((windows.WindowLong(window, GWL_EXSTYLE).value_or(0) & WS_EX_TOPMOST) == 0) {
        found.push_back("the lock screen is not topmost");
    }
    const std::optional<RECT> rect = windows.WindowRect(window);
    if (!rect || rect->left != 0 || rect->top != 0 || rect->right != 240 || rect->bottom != 320) {
        found.push_back("the lock screen does not cover the screen");
    }
    if (LogCount(device, " started: ") != 1) {
        found.push_back("another program started");
    }
    if (LogCount(device, "process start failed") != 0 ||
        LogCount(device, "shell cannot open") != 0) {
        found.push_back("the shell tried to start a program");
    }
    return found;
}

}  // namespace inklogin_test
