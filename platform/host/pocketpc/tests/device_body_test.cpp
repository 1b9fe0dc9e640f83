// The drawn device body: every button is where a click finds it and shows
// pressed when held, the screen's area is the screen's, and the window's
// scale fits the display it opens on.
#include <gtest/gtest.h>

#include <set>

#include "device_body.h"
#include "display_fit.h"

namespace pocketpc {
namespace {

using device::HardwareButton;

std::vector<BodyButton> AllButtons() {
    std::vector<BodyButton> all{BodyButton{std::nullopt}};
    for (const device::HardwareButtonInfo& info : device::AllHardwareButtons()) {
        all.push_back(BodyButton{info.button});
    }
    return all;
}

TEST(DeviceBodyTest, EveryButtonIsFoundAtItsCentreAndDrawnPressed) {
    // Each button is found where it is drawn, and looks pressed when held.
    const std::vector<uint32_t> idle = DeviceBody::Paint(std::nullopt);
    ASSERT_EQ(idle.size(), static_cast<size_t>(DeviceBody::kWidth) * DeviceBody::kHeight);
    for (const BodyButton& button : AllButtons()) {
        int x = 0;
        int y = 0;
        DeviceBody::Centre(button, x, y);
        const std::optional<BodyButton> found = DeviceBody::ButtonAt(x, y);
        ASSERT_TRUE(found.has_value()) << x << "," << y;
        EXPECT_EQ(*found, button) << x << "," << y;
        int screenX = 0;
        int screenY = 0;
        EXPECT_FALSE(DeviceBody::OnScreen(x, y, screenX, screenY));
        EXPECT_NE(DeviceBody::Paint(button), idle);
    }
}

TEST(DeviceBodyTest, TheScreenAreaIsTheScreensAndTakesNoButton) {
    int x = 0;
    int y = 0;
    EXPECT_TRUE(DeviceBody::OnScreen(DeviceBody::kScreenLeft, DeviceBody::kScreenTop, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(
        DeviceBody::OnScreen(DeviceBody::kScreenLeft + 239, DeviceBody::kScreenTop + 319, x, y));
    EXPECT_EQ(x, 239);
    EXPECT_EQ(y, 319);
    // Off the screen, a dragged pen stays on its edge.
    EXPECT_FALSE(DeviceBody::OnScreen(0, DeviceBody::kHeight - 1, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 319);
    const std::vector<uint32_t> body = DeviceBody::Paint(std::nullopt);
    std::set<uint32_t> onScreen;
    for (int row = DeviceBody::kScreenTop; row < DeviceBody::kScreenTop + 320; row += 7) {
        for (int column = DeviceBody::kScreenLeft; column < DeviceBody::kScreenLeft + 240;
             column += 7) {
            EXPECT_FALSE(DeviceBody::ButtonAt(column, row).has_value());
            onScreen.insert(body[static_cast<size_t>(row) * DeviceBody::kWidth + column]);
        }
    }
    EXPECT_EQ(onScreen, std::set<uint32_t>{0});
}

TEST(DisplayFitTest, TheLargestWholeScaleThatFits) {
    struct Case {
        int width, height, expected;
    };
    const Case cases[] = {
        {800, 600, 1},                       // the display that 480 x 640 once overflowed
        {1920, 1080, 2},                     // 2 x 470 + the frame fits 1080
        {3840, 2160, 4},     {200, 200, 1},  // too small: at its own size
        {100000, 100000, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitScale(DeviceBody::kWidth, DeviceBody::kHeight, c.width, c.height), c.expected)
            << c.width << " x " << c.height;
    }
}

}  // namespace
}  // namespace pocketpc
