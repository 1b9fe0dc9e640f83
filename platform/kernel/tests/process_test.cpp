#include <fstream>
#include <iterator>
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

// A module cut short (a copy that stopped half way, a damaged store) is
// refused before it is mapped: the start or the load fails with a line in
// the log, where mapping it would fault the whole device.
TEST_F(ProcessTest, CutModulesAreRefusedBeforeTheyAreMapped) {
    std::string program;
    std::string library;
    for (auto [path, bytes] : {std::pair{KT_PROGRAM, &program}, {KT_LIBRARY, &library}}) {
        std::ifstream in(path, std::ios::binary);
        bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::filesystem::path host = folder_.path() / "cut";
    auto put = [&](const std::string& bytes, std::u16string_view devicePath) {
        std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
        ASSERT_TRUE(device_->Put(host, devicePath));
    };
    for (size_t length : {size_t(0), size_t(63), size_t(64), size_t(1000), size_t(20000),
                          program.size() / 2, program.size() - 1}) {
        SCOPED_TRACE(length);
        put(program.substr(0, length), u"\\Windows\\cut.exe");
        EXPECT_FALSE(device_->Start(u"\\Windows\\cut.exe").has_value());
    }
    EXPECT_TRUE(device_->LogContains("process start failed: \\Windows\\cut.exe: damaged module"));
    EXPECT_TRUE(device_->LogContains("process start failed: \\Windows\\cut.exe: not a module"));

    put(library.substr(0, library.size() / 2), u"\\Windows\\ktlib.dll");
    const long long failed = ExitCodeOf(Run(u"library"));
    EXPECT_NE(failed, -1);  // it ended, with its own error code
    EXPECT_NE(failed, 140 + 240);
    EXPECT_TRUE(device_->LogContains("library load failed: \\Windows\\ktlib.dll: damaged module"));
    // The whole file still loads.
    put(library, u"\\Windows\\ktlib.dll");
    EXPECT_EQ(ExitCodeOf(Run(u"library")), 140 + 240);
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
