// Random input at the lock screen: taps on its controls and anywhere, strokes, hardware buttons
// and the clock moving on, from a fixed seed. Through all of it the lock
// screen stays in front, topmost and covering, and no other program starts.
#include "LoginDevice.h"
#include "LoginStorm.h"

namespace inklogin_test {
namespace {

using LoginStormTest = LoginDevice;

constexpr int kActions = 400;
constexpr int kCheckEvery = 25;

TEST_F(LoginStormTest, TheLockScreenStaysInFrontAndNothingElseStarts) {
    // A lock after three failures joins the storm; the clock's jumps end it.
    SetNumber(u"maxAttempts", 3);
    SetNumber(u"timeLock", 3);
    const DWORD login = StartLogin();
    const HWND window = LoginWindow();
    ASSERT_NE(window, nullptr);
    Storm storm(*device, 20261213);
    for (int action = 1; action <= kActions; ++action) {
        ASSERT_TRUE(storm.Step()) << "action " << action;
        if (action % kCheckEvery == 0) {
            EXPECT_EQ(LockScreenBypasses(*device, login, window), std::vector<std::string>{})
                << "after action " << action;
        }
    }
    EXPECT_GT(LogCount("failed.wav"), 0);
}

}  // namespace
}  // namespace inklogin_test
