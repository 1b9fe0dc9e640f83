// What the lock screen looks like as settings, state and time change: the
// skin and its fallbacks, the owner button that no one can use while a
// signature is being drawn, the clock's hands and the hourly redraw.
#include <vector>

#include "InkLogin/tests/LoginDevice.h"

namespace inklogin_test {
namespace {

using LoginLooksTest = LoginDevice;

// The skin's strip above the calendar, which nothing draws over.
constexpr RECT kSkinStrip = {0, 0, 240, 10};

TEST_F(LoginLooksTest, TheSkinFollowsTheSettingAndFallsBackToDefaultThenToNone) {
    struct Case {
        const char16_t* skin;
        bool deleteDefault;
        const char* expected;
    };
    std::vector<COLORREF> looks[3];  // default, walnut, none
    const Case cases[] = {
        {nullptr, false, "default"},    {u"walnut.bmp", false, "walnut"},
        {u"hollow", false, "default"},  {u"..\\sound\\match.wav", false, "default"},
        {u"missing.bmp", true, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        if (c.skin != nullptr) {
            SetText(u"Skin", c.skin);
        }
        if (c.deleteDefault) {
            device->Delete(u"\\Program Files\\Inkseal\\skin\\default.bmp");
        }
        const DWORD login = StartLogin();
        const std::vector<COLORREF> look = Area(kSkinStrip);
        std::vector<COLORREF>& expected = looks[c.expected[0] == 'd'   ? 0
                                                : c.expected[0] == 'w' ? 1
                                                                       : 2];
        if (expected.empty()) {
            expected = look;
        }
        EXPECT_EQ(look, expected);
        device->PostMessage(LoginWindow(), WM_DESTROY, 0, 0);
        ASSERT_TRUE(device->RunUntilIdle());
        ASSERT_TRUE(Ended(login, 0));
    }
    EXPECT_NE(looks[0], looks[1]);
    EXPECT_EQ(looks[2], std::vector<COLORREF>(looks[2].size(), RGB(255, 255, 255)));
}

TEST_F(LoginLooksTest, TheOwnerButtonIsDisabledFromTheFirstPenPointUntilTheFailure) {
    StartLogin();
    Tap(kCardCloseBox);
    const RECT button = {5, 297, 29, 315};
    const std::vector<COLORREF> enabled = Area(button);
    device->PenDown(kPadOrigin.x + 60, kPadOrigin.y + 60);
    ASSERT_TRUE(device->RunUntilIdle());
    const std::vector<COLORREF> signing = Area(button);
    EXPECT_NE(signing, enabled);
    device->PenUp(kPadOrigin.x + 60, kPadOrigin.y + 60);
    ASSERT_TRUE(device->RunUntilIdle());
    Tap(kOwnerButton);
    EXPECT_EQ(Area(button), signing) << "a tap on it opens no card";
    Tap(kLoginButton);
    EXPECT_EQ(LogCount("failed.wav"), 1);
    EXPECT_EQ(Area(button), enabled);
}

TEST_F(LoginLooksTest, TheHandsMoveEverySecondAndTheFullHourRedrawsTheDashboard) {
    SYSTEMTIME time = {};
    time.wYear = 2004;
    time.wMonth = 2;
    time.wDay = 28;
    time.wHour = 23;
    time.wMinute = 59;
    time.wSecond = 58;
    ASSERT_TRUE(device->SetLocalTime(time));
    StartLogin();
    const RECT clock = {140, 19, 231, 110};
    const std::vector<COLORREF> face = Area(clock);
    // The 29th, a Sunday in the fifth row, is not yet today: its number is red.
    EXPECT_EQ(Pixel(11, 136), RGB(255, 0, 0));

    ASSERT_TRUE(device->Advance(1000));
    const std::vector<COLORREF> at235959 = Area(clock);
    EXPECT_NE(at235959, face) << "hands at 23:59:59";

    // 0:00:00 redraws skin, calendar, face and gauges: no hands, the 29th marked.
    ASSERT_TRUE(device->Advance(1000));
    EXPECT_EQ(Area(clock), face);
    EXPECT_EQ(Pixel(11, 136), RGB(255, 255, 255));
    ASSERT_TRUE(device->Advance(1000));
    EXPECT_NE(Area(clock), face) << "hands again at 0:00:01";
}

}  // namespace
}  // namespace inklogin_test
