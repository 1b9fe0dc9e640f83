// The window system on a whole device, driven through Device with the
// window system's own test program.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "gdi/gdi.h"
#include "gwes/window_system.h"
#include "host/device.h"

namespace device {
namespace {

constexpr char16_t kProgram[] = u"\\Windows\\gwt.exe";

class DeviceWindowsTest : public ::testing::Test {
  protected:
    DeviceWindowsTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gwes-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        device_ = std::make_unique<Device>(folder_ / "state");
        EXPECT_TRUE(device_->Put(GWT_PROGRAM, kProgram));
    }
    ~DeviceWindowsTest() override {
        device_.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    DWORD Start(std::u16string_view command) {
        std::optional<DWORD> process = device_->Start(kProgram, command);
        EXPECT_TRUE(process.has_value());
        EXPECT_TRUE(device_->RunUntilIdle());
        return process.value_or(0);
    }

    bool Ended(DWORD process, int code) const {
        return device_->LogContains("process " + std::to_string(process) + " ended: exit code " +
                                    std::to_string(code));
    }

    std::filesystem::path folder_;
    std::unique_ptr<Device> device_;
};

TEST_F(DeviceWindowsTest, FindWindowSeesAnotherProcessesWindow) {
    DWORD shown = Start(u"window Alpha");
    EXPECT_TRUE(device_->IsRunning(shown));
    EXPECT_TRUE(Ended(Start(u"find Alpha"), 1));
    EXPECT_TRUE(Ended(Start(u"find Beta"), 0));
}

TEST_F(DeviceWindowsTest, ProgramsPaintOnTheMachinesScreen) {
    Start(u"window Alpha");
    Gdi& gdi = device_->machine().gdi();
    std::lock_guard lock(gdi.Mutex());
    const Surface& screen = gdi.Screen();
    EXPECT_EQ(ColorFromPixel(screen.At(7, 174)), RGB(0, 0, 255));
    EXPECT_EQ(ColorFromPixel(screen.At(232, 289)), RGB(0, 0, 255));
    EXPECT_NE(ColorFromPixel(screen.At(233, 289)), RGB(0, 0, 255));
    EXPECT_NE(ColorFromPixel(screen.At(6, 174)), RGB(0, 0, 255));
}

TEST_F(DeviceWindowsTest, PenReachesTheChildAndWrapsWhileCaptured) {
    DWORD shown = Start(u"window Alpha");
    WindowSystem& windows = device_->windows();
    windows.PenDown(17, 184);
    ASSERT_TRUE(device_->RunUntilIdle());
    windows.PenMove(6, 170);
    ASSERT_TRUE(device_->RunUntilIdle());
    windows.PenUp(6, 170);
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_TRUE(device_->LogContains("debug: pad down 10 10"));
    EXPECT_TRUE(device_->LogContains("debug: pad move 65535 65532"));
    EXPECT_TRUE(device_->LogContains("debug: pad up 65535 65532"));
    // Its windows go when the process ends.
    HWND main = windows.FindWindow(u"GwesTest", u"Alpha");
    ASSERT_NE(main, nullptr);
    windows.PostMessage(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_TRUE(Ended(shown, 0));
    EXPECT_FALSE(windows.IsWindow(main));
}

TEST_F(DeviceWindowsTest, MessageBoxWaitsForItsAnswer) {
    DWORD asking = Start(u"box");
    WindowSystem& windows = device_->windows();
    std::vector<OpenMessageBox> boxes = windows.OpenMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(device_->LogContains("message box: Question: Proceed?"));
    ASSERT_TRUE(device_->Advance(60000));
    EXPECT_TRUE(device_->IsRunning(asking));
    EXPECT_TRUE(windows.PressMessageBoxButton(boxes[0].window, IDNO));
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_TRUE(Ended(asking, IDNO));
}

TEST_F(DeviceWindowsTest, TimerTicksAtVirtualSeconds) {
    const uint64_t start = device_->Now();
    DWORD ticking = Start(u"timer");
    ASSERT_TRUE(device_->Advance(3500));
    EXPECT_TRUE(Ended(ticking, 0));
    for (uint64_t second = 1; second <= 3; ++second) {
        EXPECT_TRUE(device_->LogContains("debug: tick " + std::to_string(start + 1000 * second)))
            << second;
    }
}

}  // namespace
}  // namespace device
