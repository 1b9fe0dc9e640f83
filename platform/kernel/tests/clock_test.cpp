/*
 * Runs guest programs on the device fixture and checks that virtual time moves only when the test
 * advances it: sleepers wake on their exact tick and in tick order, and local time follows both
 * the clock and the harness.
 */
#include "device_fixture.h"
#include "windows.h"

namespace device {
namespace {

using ClockTest = DeviceTest;

TEST_F(ClockTest, SleepWakesAfterExactlyItsVirtualTime) {
    DWORD process = Run(u"sleep 60000");
    EXPECT_TRUE(device_->IsRunning(process));
    // One millisecond short of the sleep, so the wake must wait for the last Advance.
    ASSERT_TRUE(device_->Advance(59999));
    EXPECT_FALSE(device_->LogContains("woke"));
    ASSERT_TRUE(device_->Advance(1));
    EXPECT_TRUE(device_->LogContains("debug: woke at 60000"));
    EXPECT_EQ(TickOf("ended: exit code 0"), 60000);
    EXPECT_EQ(device_->Now(), 60000u);
}

TEST_F(ClockTest, IdleWhileEveryThreadSleeps) {
    Run(u"sleep 250");
    // Idle, yet the sleeper is due later: the next wake-up is its.
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_EQ(device_->Now(), 0u);
    ASSERT_TRUE(device_->AdvanceToNextWakeup());
    EXPECT_EQ(device_->Now(), 250u);
    EXPECT_TRUE(device_->LogContains("woke at 250"));
    // With no sleeper left there is no wake-up to jump to, so this gives false.
    EXPECT_FALSE(device_->AdvanceToNextWakeup());
}

TEST_F(ClockTest, WakeUpsRunInTickOrder) {
    Run(u"sleep 300");
    Run(u"sleep 100");
    Run(u"sleep 200");
    // Started out of order, the three still wake by due tick within one Advance.
    ASSERT_TRUE(device_->Advance(1000));
    std::vector<std::string> woke;
    for (const LogLine& line : device_->Log()) {
        if (line.text.starts_with("debug: woke")) {
            woke.push_back(line.text);
        }
    }
    EXPECT_EQ(woke, (std::vector<std::string>{"debug: woke at 100", "debug: woke at 200",
                                              "debug: woke at 300"}));
}

TEST_F(ClockTest, LocalTimeFollowsTheClockAndTheHarness) {
    SYSTEMTIME start = device_->LocalTime();
    EXPECT_EQ(start.wYear, 2004);
    EXPECT_EQ(start.wHour, 9);
    SYSTEMTIME set = {2004, 3, 0, 7, 23, 59, 30, 0};
    // Thirty seconds before midnight on Sunday 7 March, so the 45 s advance lands on Monday 8
    // March at 00:00:15.
    ASSERT_TRUE(device_->SetLocalTime(set));
    ASSERT_TRUE(device_->Advance(45000));
    SYSTEMTIME now = device_->LocalTime();
    EXPECT_EQ(now.wDay, 8);
    EXPECT_EQ(now.wDayOfWeek, 1);  // Monday
    EXPECT_EQ(now.wHour, 0);
    EXPECT_EQ(now.wMinute, 0);
    EXPECT_EQ(now.wSecond, 15);
    // 30 February does not exist, so nothing is set.
    SYSTEMTIME invalid = {2004, 2, 0, 30, 0, 0, 0, 0};
    EXPECT_FALSE(device_->SetLocalTime(invalid));

    // Join makes this test thread a guest of the device, so the plain platform calls below see its
    // clock.
    auto guest = device_->Join();
    SYSTEMTIME seen{};
    GetLocalTime(&seen);
    EXPECT_EQ(seen.wDay, 8);
    // Setting local time moved no ticks: the count is still the 45000 ms advanced.
    EXPECT_EQ(GetTickCount(), 45000u);
}

}  // namespace
}  // namespace device
