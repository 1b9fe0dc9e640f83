/*
 * Checks thread lifetime on a device whose clock moves only when the device advances it or a guest
 * waits. The ticks in the log show when a worker ran and when it stopped. A thread joined through
 * Join creates threads and waits on them like a guest, and each wait moves the clock by exactly as
 * much time as it covers.
 */
#include "device_fixture.h"
#include "windows.h"

namespace device {
namespace {

using ThreadTest = DeviceTest;

TEST_F(ThreadTest, TerminatedThreadNeverRunsAgain) {
    DWORD process = Run(u"terminate");
    // 30000 ticks is far past the termination at 5500, so a terminated worker that ran again would
    // add a sixth tick.
    ASSERT_TRUE(device_->Advance(30000));
    std::vector<uint64_t> workerTicks;
    for (const LogLine& line : device_->Log()) {
        if (line.text.starts_with("debug: worker at")) {
            workerTicks.push_back(line.tick);
        }
    }
    EXPECT_EQ(workerTicks, (std::vector<uint64_t>{1000, 2000, 3000, 4000, 5000}));
    EXPECT_TRUE(device_->LogContains("terminated: wait 0 code 9"));
    EXPECT_EQ(TickOf("terminated"), 5500);
    EXPECT_EQ(ExitCodeOf(process), 0);
}

TEST_F(ThreadTest, OtherThreadsEndWithTheProcess) {
    DWORD process = Run(u"leave-thread");
    EXPECT_EQ(ExitCodeOf(process), 3);
    EXPECT_FALSE(device_->IsRunning(process));
    EXPECT_FALSE(device_->LogContains("sleeping worker woke"));
}

TEST_F(ThreadTest, WaitOnAThreadTimesOutOrSeesItsEnd) {
    auto guest = device_->Join();
    ASSERT_NE(guest, nullptr);
    HANDLE worker = CreateThread(
        nullptr, 0,
        [](LPVOID) -> DWORD {
            Sleep(1000);
            return 5;
        },
        nullptr, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    // A guest's waits drive the manual clock.
    EXPECT_EQ(WaitForSingleObject(worker, 400), DWORD(WAIT_TIMEOUT));
    EXPECT_EQ(GetTickCount(), 400u);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(worker, &code));
    EXPECT_EQ(code, DWORD(STILL_ACTIVE));
    EXPECT_EQ(WaitForSingleObject(worker, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(GetTickCount(), 1000u);
    EXPECT_TRUE(GetExitCodeThread(worker, &code));
    EXPECT_EQ(code, 5u);
    EXPECT_TRUE(CloseHandle(worker));
    // A handle closes only once, and the second close sets ERROR_INVALID_HANDLE.
    EXPECT_FALSE(CloseHandle(worker));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(ThreadTest, AGuestWaitingForNothingIsNotStuck) {
    auto guest = device_->Join();
    HANDLE forever = CreateThread(
        nullptr, 0,
        [](LPVOID) -> DWORD {
            Sleep(INFINITE);
            return 0;
        },
        nullptr, 0, nullptr);
    // The only other thread sleeps forever, and no clock advance can end it, so the infinite wait
    // returns WAIT_FAILED instead of blocking the test.
    EXPECT_EQ(WaitForSingleObject(forever, INFINITE), WAIT_FAILED);
    // Ending the guest's process ends the sleeper.
}

}  // namespace
}  // namespace device
