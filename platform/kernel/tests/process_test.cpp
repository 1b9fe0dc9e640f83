#include <thread>

#include "device_fixture.h"
#include "windows.h"

namespace device {
namespace {

using ProcessTest = DeviceTest;

TEST_F(ProcessTest, ReportsExitCodeOfWinMain) {
    DWORD process = Run(u"exit 7");
    EXPECT_EQ(ExitCodeOf(process), 7);
    EXPECT_TRUE(device_->LogContains("started: \\Windows\\kt.exe"));
    EXPECT_FALSE(device_->IsRunning(process));
}

TEST_F(ProcessTest, TwoStartsKeepSeparateProcessData) {
    // Each start counts its own WinMain runs from a fresh copy of the data.
    DWORD first = Run(u"count");
    DWORD second = Run(u"count");
    EXPECT_NE(first, second);
    EXPECT_EQ(ExitCodeOf(first), 1);
    EXPECT_EQ(ExitCodeOf(second), 1);
}

TEST_F(ProcessTest, LibrariesLoadPerProcess) {
    // Twice(20) is 40 plus 100 per call made in this process's copy.
    DWORD first = Run(u"library");
    DWORD second = Run(u"library");
    EXPECT_EQ(ExitCodeOf(first), 140 + 240);
    EXPECT_EQ(ExitCodeOf(second), 140 + 240);
}

TEST_F(ProcessTest, CoreLibraryLivesInTheWindowsFolder) {
    Run(u"core-path");
    EXPECT_TRUE(device_->LogContains("debug: core: \\Windows\\coredll.dll"));
    EXPECT_TRUE(device_->Get(u"\\Windows\\coredll.dll").has_value());
}

TEST_F(ProcessTest, StartFailuresAreReported) {
    EXPECT_FALSE(device_->Start(u"\\Windows\\missing.exe").has_value());
    EXPECT_TRUE(device_->LogContains("process start failed: \\Windows\\missing.exe"));
    // A library has no WinMain.
    EXPECT_FALSE(device_->Start(u"\\Windows\\ktlib.dll").has_value());
    EXPECT_TRUE(device_->LogContains("no WinMain"));
    // Paths that would leave the store.
    EXPECT_FALSE(device_->Start(u"\\Windows\\..\\..\\kt.exe").has_value());
    EXPECT_FALSE(device_->Put(KT_PROGRAM, u"\\..\\outside.exe"));
}

TEST_F(ProcessTest, ApiFromAThreadOfNoDeviceFailsCleanly) {
    std::thread foreign([] {
        EXPECT_EQ(GetCurrentProcessId(), 0u);
        EXPECT_EQ(CreateThread(
                      nullptr, 0, [](LPVOID) -> DWORD { return 0; }, nullptr, 0, nullptr),
                  nullptr);
        EXPECT_EQ(LocalAlloc(LPTR, 16), nullptr);
        EXPECT_EQ(GetModuleHandleW(u"coredll.dll"), nullptr);
        EXPECT_EQ(WaitForSingleObject(reinterpret_cast<HANDLE>(0x1004), 0), WAIT_FAILED);
        EXPECT_FALSE(CheckPassword(nullptr));
        EXPECT_FALSE(KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr));
        SYSTEM_POWER_STATUS_EX power{};
        EXPECT_FALSE(GetSystemPowerStatusEx(&power, TRUE));
        Sleep(1000);  // returns at once
    });
    foreign.join();
    EXPECT_FALSE(device_->LogContains("reboot"));
}

}  // namespace
}  // namespace device
