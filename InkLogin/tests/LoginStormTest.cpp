// Random input at the lock screen: taps on its controls and anywhere, strokes, hardware buttons
// and the clock moving on, from a fixed seed. Through all of it the lock
// screen stays in front, topmost and covering, and no other program starts.
#include <algorithm>
#include <random>

#include "LoginDevice.h"
#include "gwes/window_system.h"
#include "shell/button_router.h"
#include "shell/hardware_button.h"

namespace inklogin_test {
namespace {

using LoginStormTest = LoginDevice;

constexpr int kActions = 400;
constexpr int kCheckEvery = 25;

class Storm {
  public:
    explicit Storm(device::Device& target) : device_(target), random_(20261213) {}

    void Step() {
        const int kind = Pick(0, 99);
        if (kind < 20) {
            const POINT controls[] = {kCardCloseBox, kLoginButton, kOwnerButton};
            const POINT& control = controls[Pick(0, 2)];
            Tap(control.x + Pick(-6, 6), control.y + Pick(-6, 6));
        } else if (kind < 40) {
            Tap(Pick(0, 239), Pick(0, 319));
        } else if (kind < 70) {
            Stroke();
        } else if (kind < 90) {
            const auto buttons = device::AllHardwareButtons();
            const auto& button =
                buttons[static_cast<size_t>(Pick(0, static_cast<int>(buttons.size()) - 1))];
            Press(button.button);
        } else {
            ASSERT_TRUE(device_.Advance(static_cast<uint32_t>(Pick(1, 90000))));
        }
    }

  private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void Tap(int x, int y) {
        device_.windows().PenDown(x, y);
        ASSERT_TRUE(device_.RunUntilIdle());
        device_.windows().PenUp(x, y);
        ASSERT_TRUE(device_.RunUntilIdle());
    }

    void Stroke() {
        int x = Pick(0, 239);
        int y = Pick(0, 319);
        device_.windows().PenDown(x, y);
        ASSERT_TRUE(device_.RunUntilIdle());
        for (int i = Pick(1, 120); i > 0; --i) {
            x = std::clamp(x + Pick(-6, 6), -20, 260);
            y = std::clamp(y + Pick(-6, 6), -20, 340);
            ASSERT_TRUE(device_.Advance(10));
            device_.windows().PenMove(x, y);
            ASSERT_TRUE(device_.RunUntilIdle());
        }
        device_.windows().PenUp(x, y);
        ASSERT_TRUE(device_.RunUntilIdle());
    }

    void Press(device::HardwareButton button) {
        device::ButtonRouter::Route(device_.machine(), button, true);
        ASSERT_TRUE(device_.RunUntilIdle());
        device::ButtonRouter::Route(device_.machine(), button, false);
        ASSERT_TRUE(device_.RunUntilIdle());
    }

    device::Device& device_;
    std::mt19937 random_;
};

TEST_F(LoginStormTest, TheLockScreenStaysInFrontAndNothingElseStarts) {
    // A lock after three failures joins the storm; the clock's jumps end it.
    SetNumber(u"maxAttempts", 3);
    SetNumber(u"timeLock", 3);
    const DWORD login = StartLogin();
    const HWND window = LoginWindow();
    ASSERT_NE(window, nullptr);
    device::WindowSystem& windows = device->windows();
    Storm storm(*device);
    for (int action = 1; action <= kActions; ++action) {
        ASSERT_NO_FATAL_FAILURE(storm.Step()) << "action " << action;
        if (action % kCheckEvery != 0) {
            continue;
        }
        SCOPED_TRACE("after action " + std::to_string(action));
        ASSERT_TRUE(device->IsRunning(login));
        ASSERT_EQ(LoginWindow(), window);
        EXPECT_EQ(windows.TopLevelWindows().front(), window);
        EXPECT_TRUE(windows.WindowLong(window, GWL_EXSTYLE).value_or(0) & WS_EX_TOPMOST);
        const std::optional<RECT> rect = windows.WindowRect(window);
        ASSERT_TRUE(rect.has_value());
        EXPECT_TRUE(rect->left == 0 && rect->top == 0 && rect->right == 240 && rect->bottom == 320);
        EXPECT_EQ(LogCount(" started: "), 1);
        EXPECT_EQ(LogCount("process start failed"), 0);
        EXPECT_EQ(LogCount("shell cannot open"), 0);
    }
    EXPECT_GT(LogCount("failed.wav"), 0);
}

}  // namespace
}  // namespace inklogin_test
