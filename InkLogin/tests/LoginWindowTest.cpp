// The lock screen's window among the device's windows: full screen over the
// taskbar, topmost, in front, and alone when the program is started twice.
#include <filesystem>
#include <vector>

#include "InkLogin/tests/LoginDevice.h"

namespace inklogin_test {
namespace {

using LoginWindowTest = LoginDevice;

// The ASSERTs here end only this helper, not the calling test, when they fail.
void ExpectCoveringAndTopmost(device::Device& device, HWND login) {
    ASSERT_NE(login, nullptr);
    const std::vector<HWND> order = device.TopLevelWindows();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), login);
    EXPECT_TRUE(device.IsWindowVisible(login));
    // A missing extended style is read as 0, so it fails.
    EXPECT_TRUE(device.WindowLong(login, GWL_EXSTYLE).value_or(0) & WS_EX_TOPMOST);
    const std::optional<RECT> rect = device.WindowRect(login);
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->right, 240);
    EXPECT_EQ(rect->bottom, 320);
}

TEST_F(LoginWindowTest, CoversTheScreenTopmostAndASecondStartLeavesOneInstance) {
    const DWORD first = StartLogin();
    const HWND login = LoginWindow();
    ExpectCoveringAndTopmost(*device, login);

    // The second start must end at once, through Ended(second, 0), while the first keeps running
    // with the same window.
    const DWORD second = StartLogin();
    EXPECT_TRUE(Ended(second, 0));
    EXPECT_TRUE(device->IsRunning(first));
    EXPECT_EQ(LoginWindow(), login);
    int logins = 0;
    // Windows without text count as "", so only those titled exactly InkLogin add up.
    for (HWND window : device->TopLevelWindows()) {
        logins += device->WindowText(window).value_or(u"") == u"InkLogin" ? 1 : 0;
    }
    EXPECT_EQ(logins, 1);
    ExpectCoveringAndTopmost(*device, login);
    EXPECT_EQ(device->ForegroundWindow(), login);
}

TEST_F(LoginWindowTest, HardwareButtonsStartNothingUntilTheOwnerHasSigned) {
    const DWORD login = StartLogin();
    // Closes the owner card first, so the presses reach the lock screen itself.
    Tap(kCardCloseBox);
    for (const auto& button : device::AllHardwareButtons()) {
        Press(button.button);
    }
    // The single start line is the lock screen's own.
    EXPECT_EQ(LogCount(" started: "), 1);
    EXPECT_EQ(LogCount("calendar.exe"), 0);
    ExpectCoveringAndTopmost(*device, LoginWindow());

    Sign("u01_s04.pen");
    Tap(kLoginButton);
    // Gives the program time to end after the match before its exit is checked.
    ASSERT_TRUE(device->Advance(500));
    ASSERT_TRUE(Ended(login, 0));
    EXPECT_TRUE(device->LogContains("buttons given back by process " + std::to_string(login)));
    Press(device::HardwareButton::App1);
    EXPECT_TRUE(device->LogContains("calendar.exe"));
}

TEST_F(LoginWindowTest, WithoutAUsableTemplateOnlyTheMessageBoxShowsThenTheProgramEnds) {
    const std::filesystem::path damaged = folder / "damaged.dat";
    // A pen file copied in as the template, to stand for a damaged one.
    std::filesystem::copy_file(std::filesystem::path(INKSEAL_EXAMPLES) / "u01_s01.pen", damaged);
    struct Case {
        const char* what;
        bool put;
    };
    for (const Case& c : {Case{"missing", false}, Case{"damaged", true}}) {
        SCOPED_TRACE(c.what);
        // Deleted on each case, so the damaged copy of the first run does not carry into the
        // missing case.
        device->Delete(u"\\Windows\\iseal.dat");
        if (c.put) {
            ASSERT_TRUE(device->Put(damaged, u"\\Windows\\iseal.dat"));
        }
        const DWORD login = StartLogin();
        const std::vector<device::ShownMessageBox> boxes = device->MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, u"Signature Data Error");
        EXPECT_EQ(boxes[0].text,
                  u"There is no Signatrue data.Make a new Signature at Inkseal configure.");
        EXPECT_EQ(boxes[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND));
        // Before OK is answered only the message box shows, with no lock window.
        EXPECT_EQ(LoginWindow(), nullptr);
        ASSERT_TRUE(device->AnswerMessageBox(boxes[0].window, IDOK));
        ASSERT_TRUE(device->RunUntilIdle());
        EXPECT_TRUE(Ended(login, 0));
        EXPECT_EQ(LoginWindow(), nullptr);
        // The program ends without ever taking the hardware buttons.
        EXPECT_EQ(LogCount("buttons taken"), 0);
    }
}

}  // namespace
}  // namespace inklogin_test
