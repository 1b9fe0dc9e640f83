// The window system on a whole device, driven through Device with the
// window system's own test program.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "host/device.h"

namespace device {
namespace {

// The test program's path on the device; the fixture stores it under GWT_PROGRAM.
constexpr char16_t kProgram[] = u"\\Windows\\gwt.exe";

class DeviceWindowsTest : public ::testing::Test {
  protected:
    DeviceWindowsTest() {
        // mkdtemp fills in the trailing XXXXXX in place, hence the writable copy in pattern.
        std::string pattern = (std::filesystem::temp_directory_path() / "gwes-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        device_ = std::make_unique<Device>(folder_ / "state");
        EXPECT_TRUE(device_->Put(GWT_PROGRAM, kProgram));
    }
    ~DeviceWindowsTest() override {
        // The device is destroyed before its state folder is deleted; errors from the removal are
        // ignored.
        device_.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    DWORD Start(std::u16string_view command) {
        std::optional<DWORD> process = device_->Start(kProgram, command);
        EXPECT_TRUE(process.has_value());
        // Running until idle lets the started program finish its startup before the test looks.
        EXPECT_TRUE(device_->RunUntilIdle());
        // 0 for a failed start, which the expectations above have already reported.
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
    // find ends with 1 when it finds the window and 0 when it does not.
    EXPECT_TRUE(Ended(Start(u"find Alpha"), 1));
    EXPECT_TRUE(Ended(Start(u"find Beta"), 0));
}

TEST_F(DeviceWindowsTest, ProgramsPaintOnTheMachinesScreen) {
    Start(u"window Alpha");
    const Surface screen = device_->CaptureScreen();
    // Pixels just inside and just outside the program's blue area check its edges: (7, 174) and
    // (232, 289) are blue, while x 6 and x 233 are not.
    EXPECT_EQ(ColorFromPixel(screen.At(7, 174)), RGB(0, 0, 255));
    EXPECT_EQ(ColorFromPixel(screen.At(232, 289)), RGB(0, 0, 255));
    EXPECT_NE(ColorFromPixel(screen.At(233, 289)), RGB(0, 0, 255));
    EXPECT_NE(ColorFromPixel(screen.At(6, 174)), RGB(0, 0, 255));
}

TEST_F(DeviceWindowsTest, PenReachesTheChildAndWrapsWhileCaptured) {
    DWORD shown = Start(u"window Alpha");
    // The program logs the down at (17, 184) as (10, 10), so the child's origin is (7, 174); the
    // move to (6, 170) lies at (-1, -4) relative to it, which the captured child receives and logs
    // as 65535 and 65532.
    device_->PenDown(17, 184);
    ASSERT_TRUE(device_->RunUntilIdle());
    device_->PenMove(6, 170);
    ASSERT_TRUE(device_->RunUntilIdle());
    device_->PenUp(6, 170);
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_TRUE(device_->LogContains("debug: pad down 10 10"));
    EXPECT_TRUE(device_->LogContains("debug: pad move 65535 65532"));
    EXPECT_TRUE(device_->LogContains("debug: pad up 65535 65532"));
    // Its windows go when the process ends.
    HWND main = device_->FindWindow(u"GwesTest", u"Alpha");
    ASSERT_NE(main, nullptr);
    // Closing the main window must end the program and take its windows with it.
    device_->PostMessage(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_TRUE(Ended(shown, 0));
    EXPECT_EQ(device_->FindWindow(u"GwesTest", u"Alpha"), nullptr);
}

TEST_F(DeviceWindowsTest, MessageBoxWaitsForItsAnswer) {
    DWORD asking = Start(u"box");
    std::vector<ShownMessageBox> boxes = device_->MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(device_->LogContains("message box: Question: Proceed?"));
    // A minute of virtual time passes without an answer, and the program must still be waiting.
    ASSERT_TRUE(device_->Advance(60000));
    EXPECT_TRUE(device_->IsRunning(asking));
    EXPECT_TRUE(device_->AnswerMessageBox(boxes[0].window, IDNO));
    ASSERT_TRUE(device_->RunUntilIdle());
    // The program's exit code is the button that answered.
    EXPECT_TRUE(Ended(asking, IDNO));
}

TEST_F(DeviceWindowsTest, TimerTicksAtVirtualSeconds) {
    // With a one-second timer the ticks are logged at start plus 1000, 2000 and 3000, and by 3500
    // the program has ended with 0.
    const uint64_t start = device_->Now();
    DWORD ticking = Start(u"timer");
    ASSERT_TRUE(device_->Advance(3500));
    EXPECT_TRUE(Ended(ticking, 0));
    for (uint64_t second = 1; second <= 3; ++second) {
        EXPECT_TRUE(device_->LogContains("debug: tick " + std::to_string(start + 1000 * second)))
            << second;
    }
}

// A modeless dialog of a program: its loop gives each message to
// IsDialogMessage first, which moves the focus on Tab and Shift+Tab and
// hands the dialog's other keys on; a message of another window is left to
// the loop.
TEST_F(DeviceWindowsTest, IsDialogMessageMovesTheFocusOfAModelessDialog) {
    // Joining lets the test thread act as a device program and call the window API directly.
    auto guest = device_->Join();
    ASSERT_NE(guest, nullptr);
    // Tabs that reach a window of the page as characters.
    static int tabChars = 0;
    tabChars = 0;
    WNDCLASSW cls{};
    cls.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        tabChars += message == WM_CHAR && wParam == u'\t' ? 1 : 0;
        return DefWindowProcW(window, message, wParam, lParam);
    };
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = u"TabPage";
    ASSERT_NE(RegisterClassW(&cls), 0);
    const auto make = [&](DWORD style, HWND parent, int y) {
        return CreateWindowExW(0, u"TabPage", u"", style, 0, y, 100, 20, parent, nullptr,
                               cls.hInstance, nullptr);
    };
    constexpr DWORD kStop = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    HWND page = make(WS_VISIBLE, nullptr, 26);
    HWND name = make(kStop, page, 0);
    // The label sits between the two stops, so Tab must skip it.
    make(WS_CHILD | WS_VISIBLE, page, 20);  // a label: no tab stop
    HWND company = make(kStop, page, 40);
    HWND other = make(WS_VISIBLE, nullptr, 200);
    ASSERT_TRUE(page && name && company && other);
    SetForegroundWindow(page);
    // Focus starts on name, so the first Tab should go to company.
    SetFocus(name);

    // The program's loop, for what is waiting now. What IsDialogMessage
    // leaves is dispatched as usual.
    const auto pump = [&] {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsDialogMessage(page, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    };
    const struct {
        bool shift;
        HWND focus;
    } steps[] = {{false, company}, {false, name}, {true, company}, {true, name}};
    for (const auto& step : steps) {
        if (step.shift) {
            device_->KeyDown(VK_SHIFT);
        }
        device_->Type(u"\t");
        // Shift goes up only after the pump, so the Tab is handled with Shift down.
        pump();
        if (step.shift) {
            device_->KeyUp(VK_SHIFT);
        }
        EXPECT_EQ(GetFocus(), step.focus) << (step.shift ? "Shift+Tab" : "Tab");
        // The thread's focus and the device's focus must agree.
        EXPECT_EQ(device_->FocusWindow(), step.focus);
    }
    // A last pump drains anything still waiting, such as a character for a Tab, before counting.
    pump();
    EXPECT_EQ(tabChars, 0) << "a Tab reached a control as a character";
    device_->Type(u"x");
    pump();
    // A plain character leaves the focus where the last step put it.
    EXPECT_EQ(GetFocus(), name) << "another key moved the focus";

    MSG elsewhere{other, WM_KEYDOWN, VK_TAB, 0, 0, POINT{0, 0}};
    // A message of a window outside the dialog is left to the loop; a null message or a null
    // dialog also gives false.
    EXPECT_FALSE(IsDialogMessage(page, &elsewhere));
    EXPECT_FALSE(IsDialogMessageW(page, nullptr));
    EXPECT_FALSE(IsDialogMessageW(nullptr, &elsewhere));
    DestroyWindow(other);
    DestroyWindow(page);
    UnregisterClassW(u"TabPage", cls.hInstance);
}

}  // namespace
}  // namespace device
