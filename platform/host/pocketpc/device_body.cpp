/*
 * Draws the handheld's case, buttons and bezel into a kWidth by kHeight pixel buffer. It also maps
 * points on that picture to hardware buttons and to screen coordinates. One set of geometry
 * constants serves all three jobs: ButtonAt hit-tests a point, Centre gives the point at which a
 * button is pressed, and Paint draws the body. Paint darkens the pressed button and reuses
 * ButtonAt to shade the pressed quarter of the direction pad. A BodyButton with no hardware value
 * stands for the power button. Paint leaves the screen rectangle zero.
 */
#include "device_body.h"

#include <algorithm>
#include <cmath>

namespace pocketpc {

namespace {

using device::HardwareButton;

// Colours are 0x00RRGGBB, the layout that Blend mixes channel by channel.
constexpr uint32_t kCase = 0x3A3F47;
constexpr uint32_t kCaseEdge = 0x646B76;
constexpr uint32_t kBezel = 0x101214;
constexpr uint32_t kKey = 0x7D8591;
constexpr uint32_t kKeyPressed = 0x30343A;
constexpr uint32_t kMark = 0xE8ECF0;
constexpr uint32_t kPower = 0xB03A2E;

// A round button: its centre and radius, in body pixels.
struct Round {
    HardwareButton button;
    int x, y, radius;
};

// The four application buttons flank the direction pad along the bottom.
constexpr Round kAppButtons[] = {{HardwareButton::App1, 38, 424, 15},
                                 {HardwareButton::App2, 86, 424, 15},
                                 {HardwareButton::App3, 204, 424, 15},
                                 {HardwareButton::App4, 252, 424, 15}};
// The direction pad's centre. Within kActionRadius of it lies the action button; between that and
// kPadRadius lie the four directions.
constexpr int kPadX = 145;
constexpr int kPadY = 424;
constexpr int kPadRadius = 34;
constexpr int kActionRadius = 12;
// The record button on the left side, the power button on the top edge.
constexpr int kRecordLeft = 4, kRecordTop = 96, kRecordRight = 13, kRecordBottom = 136;
constexpr int kPowerLeft = 222, kPowerTop = 8, kPowerRight = 262, kPowerBottom = 20;
constexpr int kCaseRadius = 30;

// The range is half-open: left and top are inside, right and bottom are not.
bool InRect(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

// Measures from the pixel's centre, hence the half-pixel offsets. For example, pixel (38, 424)
// lies about 0.71 from App1's centre.
double Distance(int x, int y, int cx, int cy) {
    return std::hypot(x + 0.5 - cx, y + 0.5 - cy);
}

class Picture {
  public:
    Picture() : pixels_(static_cast<size_t>(DeviceBody::kWidth) * DeviceBody::kHeight, 0) {}

    // Blends `colour` over pixel (x, y) with `cover` from 0 to 1.
    void Blend(int x, int y, uint32_t colour, double cover) {
        // Points outside the picture and non-positive cover are ignored, so shapes may overhang
        // the edges.
        if (x < 0 || y < 0 || x >= DeviceBody::kWidth || y >= DeviceBody::kHeight || cover <= 0) {
            return;
        }
        uint32_t& pixel = pixels_[static_cast<size_t>(y) * DeviceBody::kWidth + x];
        cover = std::min(cover, 1.0);
        uint32_t mixed = 0;
        // Shifts 0, 8 and 16 mix blue, green and red; the top byte ends up zero.
        for (int shift = 0; shift <= 16; shift += 8) {
            const double a = (pixel >> shift) & 0xFF;
            const double b = (colour >> shift) & 0xFF;
            mixed |= static_cast<uint32_t>(std::lround(a + (b - a) * cover)) << shift;
        }
        pixel = mixed;
    }
    // A filled circle with a soft one-pixel edge.
    void Disc(double cx, double cy, double radius, uint32_t colour) {
        for (int y = static_cast<int>(cy - radius - 1); y <= cy + radius + 1; ++y) {
            for (int x = static_cast<int>(cx - radius - 1); x <= cx + radius + 1; ++x) {
                // Cover is radius + 0.5 minus the distance, so inner pixels exceed 1 (Blend clamps
                // them) and the edge fades over one pixel. For example, radius 15 at distance 15
                // gives cover 0.5.
                Blend(x, y, colour, radius + 0.5 - std::hypot(x + 0.5 - cx, y + 0.5 - cy));
            }
        }
    }
    // A filled rectangle with corners rounded by `radius`.
    void RoundRect(int left, int top, int right, int bottom, int radius, uint32_t colour) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                // Each pixel is measured to the nearest point of the rectangle shrunk by `radius`.
                // Inside that core the distance is 0, so only the corners soften.
                const double cx = std::clamp(x + 0.5, left + radius + 0.0, right - radius + 0.0);
                const double cy = std::clamp(y + 0.5, top + radius + 0.0, bottom - radius + 0.0);
                Blend(x, y, colour, radius + 0.5 - std::hypot(x + 0.5 - cx, y + 0.5 - cy));
            }
        }
    }
    // Moves the pixels out, which leaves the picture empty.
    std::vector<uint32_t> Take() { return std::move(pixels_); }

  private:
    std::vector<uint32_t> pixels_;
};

// True when a button is pressed and its hardware value matches. With `button` nullopt, this asks
// whether power is pressed.
bool Is(const std::optional<BodyButton>& pressed, std::optional<HardwareButton> button) {
    return pressed && pressed->hardware == button;
}

}  // namespace

std::optional<BodyButton> DeviceBody::ButtonAt(int x, int y) {
    // The tests run in a fixed order: app buttons first, then the pad (action before the
    // directions), then record, then power.
    for (const Round& round : kAppButtons) {
        if (Distance(x, y, round.x, round.y) <= round.radius) {
            return BodyButton{round.button};
        }
    }
    const double pad = Distance(x, y, kPadX, kPadY);
    if (pad <= kActionRadius) {
        return BodyButton{HardwareButton::Action};
    }
    if (pad <= kPadRadius) {
        const int dx = x - kPadX;
        const int dy = y - kPadY;
        // The larger of the horizontal and vertical offsets picks the direction. On an exact
        // diagonal, where |dx| equals |dy|, it goes to Up or Down.
        if (std::abs(dx) > std::abs(dy)) {
            return BodyButton{dx < 0 ? HardwareButton::Left : HardwareButton::Right};
        }
        return BodyButton{dy < 0 ? HardwareButton::Up : HardwareButton::Down};
    }
    if (InRect(x, y, kRecordLeft, kRecordTop, kRecordRight, kRecordBottom)) {
        return BodyButton{HardwareButton::Record};
    }
    if (InRect(x, y, kPowerLeft, kPowerTop, kPowerRight, kPowerBottom)) {
        // Power has no HardwareButton, so it returns a BodyButton with an empty hardware value. No
        // button at all returns nullopt instead.
        return BodyButton{std::nullopt};
    }
    return std::nullopt;
}

bool DeviceBody::OnScreen(int x, int y, int& screenX, int& screenY) {
    // Both screen coordinates are clamped into the screen even when the point lies off it. The
    // return value alone tells whether the point was on the screen.
    screenX = std::clamp(x - kScreenLeft, 0, kScreenWidth - 1);
    screenY = std::clamp(y - kScreenTop, 0, kScreenHeight - 1);
    return InRect(x, y, kScreenLeft, kScreenTop, kScreenLeft + kScreenWidth,
                  kScreenTop + kScreenHeight);
}

void DeviceBody::Centre(const BodyButton& button, int& x, int& y) {
    if (!button.hardware) {
        x = (kPowerLeft + kPowerRight) / 2;
        y = (kPowerTop + kPowerBottom) / 2;
        return;
    }
    for (const Round& round : kAppButtons) {
        if (round.button == *button.hardware) {
            x = round.x;
            y = round.y;
            return;
        }
    }
    // Directions are pressed halfway between the action button's edge and the pad's rim: (34 + 12)
    // / 2 = 23 pixels from the centre.
    const int reach = (kPadRadius + kActionRadius) / 2;
    x = kPadX;
    y = kPadY;
    switch (*button.hardware) {
        case HardwareButton::Up:
            y -= reach;
            break;
        case HardwareButton::Down:
            y += reach;
            break;
        case HardwareButton::Left:
            x -= reach;
            break;
        case HardwareButton::Right:
            x += reach;
            break;
        case HardwareButton::Record:
            x = (kRecordLeft + kRecordRight) / 2;
            y = (kRecordTop + kRecordBottom) / 2;
            break;
        // Action, and any other button not handled above, stays at the pad's centre.
        default:
            break;
    }
}

// Later shapes cover earlier ones. Power and record come first, so the case hides their inner
// parts. Then come the case edge, the case, the bezel, the buttons and the pad's marks.
std::vector<uint32_t> DeviceBody::Paint(std::optional<BodyButton> pressed) {
    Picture picture;
    // The power button stands out of the top edge; the record button out of
    // the left side; then the case over them.
    picture.RoundRect(kPowerLeft, kPowerTop, kPowerRight, kPowerBottom + 8, 4,
                      Is(pressed, std::nullopt) ? kKeyPressed : kPower);
    // The record key extends 8 pixels right, under the case, as the power key extends 8 pixels
    // down.
    picture.RoundRect(kRecordLeft, kRecordTop, kRecordRight + 8, kRecordBottom, 3,
                      Is(pressed, HardwareButton::Record) ? kKeyPressed : kKey);
    // The body is drawn 2 pixels inside the edge colour, leaving a two-pixel rim.
    picture.RoundRect(10, 16, kWidth - 2, kHeight - 2, kCaseRadius, kCaseEdge);
    picture.RoundRect(12, 18, kWidth - 4, kHeight - 4, kCaseRadius - 2, kCase);
    // The bezel reaches 7 pixels past the screen on each side.
    picture.RoundRect(kScreenLeft - 7, kScreenTop - 7, kScreenLeft + kScreenWidth + 7,
                      kScreenTop + kScreenHeight + 7, 6, kBezel);
    for (const Round& round : kAppButtons) {
        picture.Disc(round.x, round.y, round.radius,
                     Is(pressed, round.button) ? kKeyPressed : kKey);
        // Its number as dots, so the four tell apart at a glance.
        const int number =
            static_cast<int>(round.button) - static_cast<int>(HardwareButton::App1) + 1;
        // The dots are 3 pixels apart and centred on the button. For App3, with number 3, they sit
        // at x offsets -2.5, 0.5 and 3.5.
        for (int dot = 0; dot < number; ++dot) {
            picture.Disc(round.x - 1.5 * (number - 1) + 3 * dot + 0.5, round.y + 0.5, 1.2, kMark);
        }
    }
    picture.Disc(kPadX, kPadY, kPadRadius, kKey);
    // The pressed direction darkens its quarter of the pad.
    if (pressed && pressed->hardware) {
        const HardwareButton b = *pressed->hardware;
        if (b == HardwareButton::Up || b == HardwareButton::Down || b == HardwareButton::Left ||
            b == HardwareButton::Right) {
            // Every pixel of the pad's square is hit-tested with ButtonAt, so the shading matches
            // the hit region exactly. The action centre is left unshaded here and is redrawn
            // later.
            for (int y = kPadY - kPadRadius; y <= kPadY + kPadRadius; ++y) {
                for (int x = kPadX - kPadRadius; x <= kPadX + kPadRadius; ++x) {
                    const std::optional<BodyButton> at = ButtonAt(x, y);
                    if (at && at->hardware == b) {
                        picture.Blend(x, y, kKeyPressed, 1);
                    }
                }
            }
        }
    }
    // Arrow marks on the pad, and its centre.
    const int reach = kPadRadius - 9;
    // Each arrow is a small triangle of four rows. Row `step` is 2 * step + 1 pixels wide, and the
    // tip sits `reach` = 25 pixels out, pointing away from the centre.
    const int arrows[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& arrow : arrows) {
        for (int step = 0; step < 4; ++step) {
            const int along = reach - step;
            for (int side = -step; side <= step; ++side) {
                // For vertical arrows, `side` spreads along x; for horizontal ones, along y.
                const int x = kPadX + arrow[0] * along + arrow[1] * side;
                const int y = kPadY + arrow[1] * along + arrow[0] * side;
                picture.Blend(x, y, kMark, 1);
            }
        }
    }
    // Together with the next disc, this draws a two-pixel ring around the action button.
    picture.Disc(kPadX, kPadY, kActionRadius, kCaseEdge);
    picture.Disc(kPadX, kPadY, kActionRadius - 2,
                 Is(pressed, HardwareButton::Action) ? kKeyPressed : kKey);
    // The screen itself is the device's.
    std::vector<uint32_t> pixels = picture.Take();
    // The rows of the screen rectangle are zeroed, so the picture holds no body pixels there.
    for (int y = kScreenTop; y < kScreenTop + kScreenHeight; ++y) {
        std::fill_n(pixels.begin() + static_cast<ptrdiff_t>(y) * kWidth + kScreenLeft, kScreenWidth,
                    0u);
    }
    return pixels;
}

}  // namespace pocketpc
