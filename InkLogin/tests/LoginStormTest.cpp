// Random input at the lock screen: taps on its controls and anywhere, strokes, hardware buttons,
// the clock moving on and power cycles, from a fixed seed, on a device
// protected as InkConfig's exit protects it. Through all of it the lock
// screen stays in front, topmost and covering, no other program starts, and
// nothing given while the device is off reaches it.
#include "InkLogin/tests/LoginDevice.h"
#include "InkLogin/tests/LoginStorm.h"

namespace inklogin_test {
namespace {

using LoginStormTest = LoginDevice;

constexpr int kActions = 400;
constexpr int kCheckEvery = 25;

TEST_F(LoginStormTest, TheLockScreenStaysInFrontAndNothingElseStarts) {
    // A lock after three failures joins the storm; the clock's jumps end it.
    SetNumber(u"maxAttempts", 3);
    SetNumber(u"timeLock", 3);
    InstallProtection();
    const DWORD login = StartLogin();
    const HWND window = LoginWindow();
    ASSERT_NE(window, nullptr);
    Storm storm(*device, 20261213);
    storm.SetPowerCycles(true);
    for (int action = 1; action <= kActions; ++action) {
        ASSERT_TRUE(storm.Step()) << "action " << action;
        if (action % kCheckEvery == 0) {
            EXPECT_EQ(LockScreenBypasses(*device, login, window), std::vector<std::string>{})
                << "after action " << action;
            EXPECT_EQ(storm.powerFaults(), std::vector<std::string>{}) << "after action " << action;
        }
    }
    EXPECT_GT(LogCount("failed.wav"), 0);
    EXPECT_GT(storm.powerCycles(), 0u);
}

}  // namespace
}  // namespace inklogin_test
