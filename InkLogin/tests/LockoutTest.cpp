// The lockout after maxAttempts failures: a timed lock with its lock state,
// its end shown on the panel and its end at the minute check once its
// minutes of running time are over; no lock with timeLock 0; the
// hard-reset countdown that ends in a clean boot; and all of it across a
// restart.
#include "InkLogin/tests/LoginDevice.h"

namespace inklogin_test {
namespace {

constexpr char16_t kProductKey[] = u"Software\\Brightmoor\\InksealStd";
constexpr char kMatchSound[] = "match.wav";
constexpr char kFailedSound[] = "failed.wav";
// The lock panel's place on the screen.
constexpr int kPanelX = 2, kPanelY = 117;

SYSTEMTIME Moment(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
    SYSTEMTIME time = {};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    return time;
}

class LockoutTestBase : public LoginDevice {
  protected:
    std::optional<std::vector<BYTE>> Stored(const char16_t* name) {
        const auto value = device->QueryValue(HKEY_CURRENT_USER, kProductKey, name);
        if (!value.has_value()) {
            return std::nullopt;
        }
        EXPECT_EQ(value->type, static_cast<DWORD>(REG_DWORD)) << "a lock-state value";
        return value->data;
    }
    // Starts the program with the limit and the lock, and closes the card.
    DWORD StartWithLimit(DWORD maxAttempts, DWORD timeLock) {
        SetNumber(u"maxAttempts", maxAttempts);
        SetNumber(u"timeLock", timeLock);
        const DWORD login = StartLogin();
        Tap(kCardCloseBox);
        return login;
    }
    void Fail(int times) {
        for (int i = 0; i < times; ++i) {
            Tap(kLoginButton);
        }
    }
};

using TimedLockTest = LockoutTestBase;
using HardResetTest = LockoutTestBase;

constexpr const char16_t* kLockState[] = {u"isLock", u"EX_YY", u"EX_MM", u"EX_DD",
                                          u"EX_HR",  u"EX_MN", u"EX_SE", u"LTIME"};

TEST_F(TimedLockTest, TheThirdFailureLocksForFiveMinutesAndTheMinuteCheckUnlocks) {
    ASSERT_TRUE(device->SetLocalTime(Moment(2003, 2, 28, 10, 58, 0)));
    StartWithLimit(3, 5);
    Fail(2);
    EXPECT_EQ(LogCount(kFailedSound), 2);
    EXPECT_FALSE(Stored(u"isLock").has_value());

    ASSERT_TRUE(device->SetLocalTime(Moment(2003, 2, 28, 10, 58, 30)));
    Fail(1);
    const std::vector<BYTE> expected[] = {{1},     {0xd3, 7}, {2, 0},  {28, 0},
                                          {10, 0}, {58, 0},   {30, 0}, {5, 0, 0, 0}};
    for (size_t i = 0; i < std::size(kLockState); ++i) {
        EXPECT_EQ(Stored(kLockState[i]), expected[i]) << "value " << i;
    }
    EXPECT_TRUE(ScreenShows(InkOfText(u"Feb. 28, 2003", kPanelX + 99, kPanelY + 73)));
    EXPECT_TRUE(ScreenShows(InkOfText(u"11:3:30 (h:m:s)", kPanelX + 99, kPanelY + 87)));

    // Locked: the pad and the Login button take nothing.
    Sign("u01_s04.pen");
    Tap(kLoginButton);
    EXPECT_EQ(LogCount(kMatchSound), 0);
    EXPECT_EQ(LogCount(kFailedSound), 3);

    // Checks at 10:58:30 and every minute after: 11:03:30 is the first at or
    // after the end's minute. The signing above took some seconds of it.
    ASSERT_TRUE(device->SetLocalTime(Moment(2003, 2, 28, 10, 58, 30)));
    ASSERT_TRUE(device->Advance(280 * 1000));
    EXPECT_TRUE(Stored(u"isLock").has_value());
    ASSERT_TRUE(device->Advance(20 * 1000));
    for (const char16_t* name : kLockState) {
        EXPECT_FALSE(Stored(name).has_value());
    }
    EXPECT_FALSE(ScreenShows(InkOfText(u"11:3:30 (h:m:s)", kPanelX + 99, kPanelY + 87)));

    // The count starts again, and the pad takes ink.
    Fail(2);
    EXPECT_FALSE(Stored(u"isLock").has_value());
    Sign("u01_s04.pen");
    Tap(kLoginButton);
    EXPECT_EQ(LogCount(kMatchSound), 1);
}

TEST_F(TimedLockTest, NoLockWithTimeLock0) {
    StartWithLimit(3, 0);
    Fail(5);
    EXPECT_EQ(LogCount(kFailedSound), 5);
    for (const char16_t* name : kLockState) {
        EXPECT_FALSE(Stored(name).has_value());
    }
    Sign("u01_s04.pen");
    Tap(kLoginButton);
    EXPECT_EQ(LogCount(kMatchSound), 1);
}

// The paperclip during a lockout: the restarted lock screen comes up locked
// and stays so for the minutes the lock had left of the device's running
// time, whatever the clock was set to across the restart.
TEST_F(TimedLockTest, ARestartGoesOnWithTheMinutesTheLockHadLeft) {
    ASSERT_TRUE(device->SetLocalTime(Moment(2003, 2, 28, 10, 58, 0)));
    StartWithLimit(3, 5);
    Fail(3);
    ASSERT_TRUE(Stored(u"isLock").has_value());
    ASSERT_TRUE(device->Advance(2 * 60 * 1000));
    EXPECT_EQ(Number(u"lockLeft"), 3u);

    // The clock a day on, then the reset: a clock moved forward ends nothing.
    ASSERT_TRUE(device->SetLocalTime(Moment(2003, 3, 1, 10, 58, 0)));
    ASSERT_TRUE(device->Reboot(false));
    StartLogin();
    Tap(kLoginButton);
    EXPECT_EQ(LogCount(kFailedSound), 3) << "the Login button answers after the restart";
    EXPECT_TRUE(ScreenShows(InkOfText(u"Mar. 1, 2003", kPanelX + 99, kPanelY + 73)));

    // The clock years back: the lock still ends when its minutes are run.
    ASSERT_TRUE(device->SetLocalTime(Moment(2001, 1, 1, 0, 0, 0)));
    ASSERT_TRUE(device->Advance(170 * 1000));
    Tap(kLoginButton);
    EXPECT_EQ(LogCount(kFailedSound), 3) << "unlocked before the minutes left were run";
    ASSERT_TRUE(device->Advance(10 * 1000));
    EXPECT_FALSE(Stored(u"isLock").has_value());
    EXPECT_FALSE(Stored(u"lockLeft").has_value());
    Tap(kLoginButton);
    EXPECT_EQ(LogCount(kFailedSound), 4);
}

// The count of failures survives a restart, so a reset between attempts buys
// no new ones; a match starts it again.
TEST_F(TimedLockTest, TheCountOfFailuresSurvivesARestartUntilAMatch) {
    StartWithLimit(3, 5);
    Fail(2);
    EXPECT_EQ(Number(u"failedAttempts"), 2u);
    ASSERT_TRUE(device->Reboot(false));
    StartLogin();
    Tap(kCardCloseBox);
    Fail(1);
    EXPECT_TRUE(Stored(u"isLock").has_value()) << "the third failure, across a restart";
    ASSERT_TRUE(device->Advance(5 * 60 * 1000));
    EXPECT_FALSE(Stored(u"isLock").has_value());
    EXPECT_FALSE(Number(u"failedAttempts").has_value());

    Fail(2);
    Sign("u01_s04.pen");
    Tap(kLoginButton);
    EXPECT_EQ(LogCount(kMatchSound), 1);
    EXPECT_FALSE(Number(u"failedAttempts").has_value());
    ASSERT_TRUE(device->Reboot(false));
    StartLogin();
    Tap(kCardCloseBox);
    Fail(2);
    EXPECT_FALSE(Stored(u"isLock").has_value());
}

std::u16string Stars(int count) {
    std::u16string stars = u"*";
    for (int i = 1; i < count; ++i) {
        stars += u" *";
    }
    return stars;
}

TEST_F(HardResetTest, StarsTurnBlackOneASecondThenTheDeviceBootsClean) {
    const DWORD login = StartWithLimit(3, 444);
    Fail(3);
    for (const char16_t* name : kLockState) {
        EXPECT_FALSE(Stored(name).has_value());
    }
    for (int second = 0; second < 10; ++second) {
        SCOPED_TRACE("second " + std::to_string(second));
        if (second > 0) {
            EXPECT_TRUE(ScreenShows(InkOfText(Stars(second).c_str(), kPanelX + 60, kPanelY + 95)));
        }
        EXPECT_FALSE(ScreenShows(InkOfText(Stars(second + 1).c_str(), kPanelX + 60, kPanelY + 95)));
        EXPECT_FALSE(device->LogContains("reboot"));
        ASSERT_TRUE(device->Advance(1000));
    }
    EXPECT_TRUE(device->LogContains("reboot: clean"));
    EXPECT_FALSE(device->IsRunning(login));
    EXPECT_FALSE(device->Get(u"\\Windows\\iseal.dat").has_value());
    EXPECT_FALSE(device->Get(u"\\Program Files\\Inkseal\\InkLogin.exe").has_value());
    EXPECT_EQ(LoginWindow(), nullptr);
}

// A reset during the countdown does not escape the wipe: the count is
// stored, and the restarted screen counts down again.
TEST_F(HardResetTest, ARestartDuringTheCountdownCountsDownAgain) {
    StartWithLimit(3, 444);
    Fail(3);
    ASSERT_TRUE(device->Advance(3000));
    ASSERT_TRUE(device->Reboot(false));
    EXPECT_FALSE(device->LogContains("reboot: clean"));
    const DWORD login = StartLogin();
    ASSERT_TRUE(device->Advance(11 * 1000));
    EXPECT_TRUE(device->LogContains("reboot: clean"));
    EXPECT_FALSE(device->IsRunning(login));
    EXPECT_FALSE(device->Get(u"\\Windows\\iseal.dat").has_value());
}

}  // namespace
}  // namespace inklogin_test
