// Which page the program opens on, the signature tab, and a second start.
#include "InkConfig/tests/ConfigDevice.h"

namespace inkconfig_test {
namespace {

using StartTest = ConfigDevice;

TEST_F(StartTest, WithoutATemplateTheOptionsPageIsInFront) {
    StartConfig();
    ASSERT_NE(ConfigWindow(), nullptr);
    EXPECT_TRUE(device->IsWindowVisible(ConfigWindow()));
    EXPECT_TRUE(OptionsPageAnswers());
}

TEST_F(StartTest, WithATemplateTheSignaturePageCoversTheOptions) {
    ASSERT_TRUE(device->Put(INKCONFIG_TEMPLATE, u"\\Windows\\iseal.dat"));
    StartConfig();
    EXPECT_FALSE(OptionsPageAnswers());
}

// The template counts only with its digest. One enrolled by a build that
// kept none is adopted at the first start (the device is open to its
// owner); one that does not match its digest is never adopted (the
// signature page takes it for a damaged one: page_untrusted.script).
TEST_F(StartTest, ATemplateWithoutADigestIsAdoptedOnceAChangedOneNever) {
    ASSERT_TRUE(device->Put(INKCONFIG_TEMPLATE, u"\\Windows\\iseal.dat"));
    const DWORD first = StartConfig();
    EXPECT_FALSE(OptionsPageAnswers());
    const auto adopted = device->QueryValue(HKEY_CURRENT_USER, u"Software\\Brightmoor\\InksealStd",
                                            u"TemplateDigest");
    ASSERT_TRUE(adopted.has_value());
    device->PostMessage(ConfigWindow(), WM_DESTROY, 0, 0);
    ASSERT_TRUE(device->RunUntilIdle());
    ASSERT_TRUE(Ended(first, 0));

    std::string text = *device->Get(u"\\Windows\\iseal.dat");
    text[text.find_first_of("0123456789", text.find('('))] ^= 1;
    ASSERT_EQ(device->PutData(text, u"\\Windows\\iseal.dat"), DWORD(ERROR_SUCCESS));
    StartConfig();
    const auto kept = device->QueryValue(HKEY_CURRENT_USER, u"Software\\Brightmoor\\InksealStd",
                                         u"TemplateDigest");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->data, adopted->data);
}

// The tab area (73..144, 277..292) shows the signature page; while a list is
// open the same tap only closes the list.
TEST_F(StartTest, TheTabAreaShowsTheSignaturePageUnlessAListIsOpen) {
    constexpr RECT kAttemptList = {33, 135, 123, 265};
    StartConfig();
    Tap(kAttemptButton);
    ASSERT_TRUE(FrameAt(kAttemptList));
    Tap(kSignatureTab);
    EXPECT_FALSE(FrameAt(kAttemptList));
    EXPECT_TRUE(OptionsPageAnswers());

    for (const POINT outside :
         {POINT{72, 280}, POINT{145, 280}, POINT{100, 276}, POINT{100, 293}}) {
        Tap(outside);
        EXPECT_TRUE(OptionsPageAnswers()) << outside.x << ", " << outside.y;
    }
    Tap(kSignatureTab);
    EXPECT_FALSE(OptionsPageAnswers());
}

// The signature page's close button ends the program through the exit: what
// the page holds is stored as when a tab hides it.
TEST_F(StartTest, TheSignaturePagesCloseButtonSavesAndEnds) {
    SetNumber(u"Accuracy", 2);
    SetNumber(u"SecurityEnable", 1);
    const DWORD process = StartConfig();
    // Enrolled while the program runs, as the signature page would leave it;
    // the applet as its install recorded it.
    ASSERT_TRUE(device->Put(INKCONFIG_TEMPLATE, u"\\Windows\\iseal.dat"));
    RecordDigest(u"TemplateDigest", u"\\Windows\\iseal.dat");
    RecordDigest(u"AppletDigest", u"\\Windows\\Inkseal.cpl");
    Tap(kSignatureTab);
    Tap(kCloseButton);
    EXPECT_EQ(ConfigWindow(), nullptr);
    EXPECT_TRUE(Ended(process, 0));
    EXPECT_EQ(Number(u"Accuracy"), 2u);
    EXPECT_EQ(Number(u"SecurityEnable"), 1u);
    EXPECT_TRUE(device->PasswordActive());
}

TEST_F(StartTest, ASecondStartBringsTheFirstForwardAndEnds) {
    const DWORD first = StartConfig();
    HWND window = ConfigWindow();
    ASSERT_NE(window, nullptr);
    Tap(kAttemptButton);
    {
        // Another program's window in front of it.
        auto guest = device->Join();
        ASSERT_NE(guest, nullptr);
        WNDCLASSW cls = {};
        cls.lpfnWndProc = &DefWindowProcW;
        cls.lpszClassName = u"Other";
        ASSERT_NE(RegisterClassW(&cls), 0);
        HWND other = CreateWindowExW(0, u"Other", u"other", WS_VISIBLE, 0, 0, 240, 320, nullptr,
                                     nullptr, nullptr, nullptr);
        ASSERT_NE(other, nullptr);
        SetForegroundWindow(other);
        ASSERT_NE(device->ForegroundWindow(), window);

        const std::optional<DWORD> second =
            device->Start(u"\\Program Files\\Inkseal\\InkConfig.exe");
        ASSERT_TRUE(second.has_value());
        ASSERT_TRUE(device->RunUntilIdle());
        EXPECT_TRUE(Ended(*second, 0));
        EXPECT_EQ(device->ForegroundWindow(), window);
        EXPECT_EQ(device->TopLevelWindows().front(), window);
        DestroyWindow(other);
    }
    EXPECT_TRUE(device->IsRunning(first));
    EXPECT_EQ(LogCount("started: \\Program Files\\Inkseal\\InkConfig.exe"), 2);
    // Nothing of the first one changed: its list is still open.
    EXPECT_TRUE(FrameAt(RECT{33, 135, 123, 265}));
}

}  // namespace
}  // namespace inkconfig_test
