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

// The window opens wholly on the display: a scale asked for that would not
// fit is lowered (--scale 2 on 1024 x 768 once put the top 86 rows above
// the display), and the title bar stays below the display's top.
TEST(DisplayFitTest, TheWindowOpensWhollyOnTheDisplay) {
    struct Case {
        DisplayArea usable;
        int wanted, scale;
    };
    const Case cases[] = {
        {{0, 0, 1024, 768}, 2, 1},
        {{0, 0, 1024, 768}, 0, 1},
        {{0, 27, 1920, 1053}, 2, 2},    // a panel across the top
        {{1920, 0, 3840, 2160}, 3, 3},  // the second display
        {{0, 0, 3840, 2160}, 8, 4},
        {{0, 0, 200, 200}, 1, 1},  // too small: at its own size, from its corner
    };
    constexpr int kTitle = 24;
    for (const Case& c : cases) {
        const WindowPlace place =
            PlaceWindow(DeviceBody::kWidth, DeviceBody::kHeight, c.wanted, c.usable, kTitle);
        EXPECT_EQ(place.scale, c.scale) << c.usable.width << " x " << c.usable.height;
        EXPECT_GE(place.x, c.usable.x);
        EXPECT_GE(place.y - kTitle, c.usable.y);
        if (c.usable.width >= 400) {
            EXPECT_LE(place.x + DeviceBody::kWidth * place.scale, c.usable.x + c.usable.width);
            EXPECT_LE(place.y + DeviceBody::kHeight * place.scale, c.usable.y + c.usable.height);
        }
    }
}

}  // namespace
}  // namespace pocketpc
