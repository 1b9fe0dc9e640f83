// The drawn body of the device around its screen: its size, where the screen
// sits, where its buttons are, and its picture with any button pressed. In
// body pixels (the window scales them); no SDL here, so it can be tested.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/device_terms.h"

namespace pocketpc {

// A button of the body: a hardware button of the shell, or power.
struct BodyButton {
    std::optional<device::HardwareButton> hardware;  // nothing: the power button
    bool operator==(const BodyButton&) const = default;
};

class DeviceBody {
  public:
    static constexpr int kWidth = 290;
    static constexpr int kHeight = 470;
    static constexpr int kScreenLeft = 25;
    static constexpr int kScreenTop = 52;
    static constexpr int kScreenWidth = 240;
    static constexpr int kScreenHeight = 320;

    // The button at body point (x, y), if any.
    static std::optional<BodyButton> ButtonAt(int x, int y);
    // Whether the body point lies on the screen; `screenX`, `screenY` get
    // the screen point (clamped to the screen for points outside it).
    static bool OnScreen(int x, int y, int& screenX, int& screenY);
    // The centre of a button, in body pixels (for tests and the README).
    static void Centre(const BodyButton& button, int& x, int& y);

    // The body's picture, 0x00RRGGBB, rows top to bottom, with `pressed`
    // drawn pressed; the screen area is left black for the screen.
    static std::vector<uint32_t> Paint(std::optional<BodyButton> pressed);
};

}  // namespace pocketpc
