// Signing at the lock screen: the owner's own signature plays the match sound
// and ends the program exactly 500 ms later with exit code 0; anything else
// plays the failure sound and counts as a failed attempt.
#include "InkLogin/tests/LoginDevice.h"

namespace inklogin_test {
namespace {

using LoginFlowTest = LoginDevice;

constexpr char kMatchSound[] = "sound: \\Program Files\\Inkseal\\sound\\match.wav";
constexpr char kFailedSound[] = "sound: \\Program Files\\Inkseal\\sound\\failed.wav";

TEST_F(LoginFlowTest, TheOwnersSignatureEndsTheProgram500msAfterTheMatchSound) {
    const DWORD login = StartLogin();
    Tap(kCardCloseBox);
    Sign("u01_s04.pen");
    Tap(kLoginButton);
    EXPECT_EQ(LogCount(kMatchSound), 1);
    EXPECT_EQ(LogCount(kFailedSound), 0);
    ASSERT_TRUE(device->Advance(499));
    EXPECT_TRUE(device->IsRunning(login));
    ASSERT_TRUE(device->Advance(1));
    EXPECT_TRUE(Ended(login, 0));
    EXPECT_EQ(LoginWindow(), nullptr);
}

TEST_F(LoginFlowTest, ForgeriesAndAnEmptyPadFailWithoutLimitWhenMaxAttemptsIs0) {
    const DWORD login = StartLogin();
    Tap(kCardCloseBox);
    Tap(kLoginButton);
    EXPECT_EQ(LogCount(kFailedSound), 1) << "an empty pad";
    for (const char* forgery : {"u01_s06.pen", "u01_s07.pen", "u02_s04.pen", "u01_s06.pen"}) {
        Sign(forgery);
        Tap(kLoginButton);
    }
    EXPECT_EQ(LogCount(kFailedSound), 5);
    EXPECT_EQ(LogCount(kMatchSound), 0);
    EXPECT_TRUE(device->IsRunning(login));

    // Failures do not stand in the owner's way.
    Sign("u01_s05.pen");
    Tap(kLoginButton);
    EXPECT_EQ(LogCount(kMatchSound), 1);
}

}  // namespace
}  // namespace inklogin_test
