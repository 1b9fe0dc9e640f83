/*
 * Draws the message box pictures as shapes sampled into pixels. PartsOf maps the icon bits of a
 * style to an ordered list of Parts, each a coverage test in 32-by-32 picture units and a colour.
 * Paint walks every pixel and samples each part 16 times. It then blends the part's colour over
 * the colour so far by the fraction covered, in list order. Pixels that end at exactly the paper
 * colour are not written, so they keep whatever the DC already holds.
 */
#include "gwes/message_box_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace device {

namespace {

struct Point {
    double x;
    double y;
};

// A part of a picture: where it covers (a point in picture pixels, 0 to 32)
// and its colour. Later parts lie over earlier ones.
struct Part {
    // Called with points in picture units; Paint passes pixel offsets plus sample fractions.
    std::function<bool(Point)> covers;
    COLORREF color;
};

double Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Distance from `p` to the segment a-b.
double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // This is the squared length. t is p's projection onto a-b as a fraction of it, clamped to the
    // segment. For a=(0,0), b=(10,0) and p=(15,3), t=1.5 clamps to 1, giving hypot(5,3) to b. A
    // zero-length segment measures to a.
    const double length = dx * dx + dy * dy;
    const double t =
        length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
    return Distance(p, Point{a.x + t * dx, a.y + t * dy});
}

std::function<bool(Point)> Disc(Point centre, double radius) {
    return [=](Point p) { return Distance(p, centre) <= radius; };
}

// A stroke of width 2 * half along a-b with round ends.
std::function<bool(Point)> Stroke(Point a, Point b, double half) {
    return [=](Point p) { return SegmentDistance(p, a, b) <= half; };
}

// A triangle whose corners are rounded by `round`.
std::function<bool(Point)> RoundedTriangle(std::array<Point, 3> corners, double round) {
    return [=](Point p) {
        bool inside = true;
        double nearest = 1e9;
        for (size_t i = 0; i < 3; ++i) {
            const Point a = corners[i];
            const Point b = corners[(i + 1) % 3];
            // With y down, every cross product is non-negative inside only when the corners run
            // top, lower right, lower left, as in PartsOf. The other winding leaves just the
            // rounding band near the edges.
            const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            inside = inside && cross >= 0;
            nearest = std::min(nearest, SegmentDistance(p, a, b));
        }
        // Points outside but within `round` of an edge count too. This rounds the corners and also
        // grows the triangle by `round` on each side.
        return inside || nearest <= round;
    };
}

// The stroke of a question mark's hook: a ring around `centre` open below
// and to the left, from `from` degrees round through the top to `to`
// (screen angles, y down).
std::function<bool(Point)> Hook(Point centre, double radius, double half, double from, double to) {
    return [=](Point p) {
        // atan2 gives -180 to 180 degrees, and with y down -90 points up. From -180 to 60
        // therefore runs from the left, over the top, to lower right.
        const double angle = std::atan2(p.y - centre.y, p.x - centre.x) * 180 / std::numbers::pi;
        const bool within = angle >= from && angle <= to;
        return within && std::abs(Distance(p, centre) - radius) <= half;
    };
}

// A round badge: a darker rim around a disc.
std::vector<Part> Badge(COLORREF rim, COLORREF face) {
    // The face disc lies one unit inside the rim disc, which leaves a one-unit rim around it.
    return {{Disc({16, 16}, 15.5), rim}, {Disc({16, 16}, 14.5), face}};
}

std::vector<Part> PartsOf(UINT style) {
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    constexpr COLORREF kBlueRim = RGB(24, 64, 140);
    constexpr COLORREF kBlue = RGB(48, 112, 208);
    std::vector<Part> parts;
    // Only the icon bits choose. Any other value gives no parts, which Paint treats as nothing to
    // draw.
    switch (style & MB_ICONMASK) {
        case MB_ICONHAND:
            parts = Badge(RGB(140, 16, 16), RGB(212, 40, 32));
            parts.push_back({Stroke({10.5, 10.5}, {21.5, 21.5}, 2.3), kWhite});
            parts.push_back({Stroke({21.5, 10.5}, {10.5, 21.5}, 2.3), kWhite});
            break;
        case MB_ICONQUESTION: {
            parts = Badge(kBlueRim, kBlue);
            const Point centre{16, 12.5};
            const double radius = 5;
            const double end = 60 * std::numbers::pi / 180;
            // hookEnd is the ring's point at 60 degrees, about (18.5, 16.8), where the hook stops.
            // The stem starts there so the join has no gap. The disc at the ring's leftmost point
            // rounds the hook's other end.
            const Point hookEnd{centre.x + radius * std::cos(end),
                                centre.y + radius * std::sin(end)};
            parts.push_back({Hook(centre, radius, 2.1, -180, 60), kWhite});
            parts.push_back({Disc({centre.x - radius, centre.y}, 2.1), kWhite});
            parts.push_back({Stroke(hookEnd, {16, 19}, 2.1), kWhite});
            parts.push_back({Disc({16, 24.5}, 2.2), kWhite});
            break;
        }
        case MB_ICONEXCLAMATION:
            // A dark outer triangle with the yellow one over it leaves a dark border. The black
            // bar and dot follow.
            parts.push_back(
                {RoundedTriangle({Point{16, 2.5}, {30, 28.5}, {2, 28.5}}, 1.5), RGB(150, 110, 0)});
            parts.push_back({RoundedTriangle({Point{16, 4.8}, {28.2, 27.5}, {3.8, 27.5}}, 0.8),
                             RGB(255, 204, 32)});
            parts.push_back({Stroke({16, 11}, {16, 19}, 2), RGB(0, 0, 0)});
            parts.push_back({Disc({16, 23.8}, 1.9), RGB(0, 0, 0)});
            break;
        case MB_ICONASTERISK:
            parts = Badge(kBlueRim, kBlue);
            parts.push_back({Disc({16, 9.5}, 2.3), kWhite});
            parts.push_back({Stroke({16, 14.5}, {16, 23.5}, 2.2), kWhite});
            break;
        default:
            break;
    }
    return parts;
}

// Blends the red, green and blue bytes linearly and rounds; amount 0 keeps under, and 1 gives
// over. Under 255, over 0 and amount 0.25 give 191. The top byte is dropped.
COLORREF Mix(COLORREF under, COLORREF over, double amount) {
    const auto channel = [&](int shift) {
        const double a = (under >> shift) & 0xFF;
        const double b = (over >> shift) & 0xFF;
        return static_cast<COLORREF>(std::lround(a + (b - a) * amount)) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

}  // namespace

bool MessageBoxIcon::Has(UINT style) {
    // Button and other bits of the style are ignored here.
    const UINT icon = style & MB_ICONMASK;
    return icon == MB_ICONHAND || icon == MB_ICONQUESTION || icon == MB_ICONEXCLAMATION ||
           icon == MB_ICONASTERISK;
}

void MessageBoxIcon::Paint(HDC hdc, int x, int y, UINT style, COLORREF paper) {
    const std::vector<Part> parts = PartsOf(style);
    if (parts.empty()) {
        return;
    }
    // Each pixel is sampled 4 x 4 times: a part covering some of the
    // samples shows in proportion, which smooths its edges.
    constexpr int kSamples = 4;
    // kSize is 32, so one pixel spans one picture unit.
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            COLORREF color = paper;
            for (const Part& part : parts) {
                int covered = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        // Samples sit at 0.125, 0.375, 0.625 and 0.875 across the pixel in each
                        // direction.
                        const Point p{column + (sx + 0.5) / kSamples, row + (sy + 0.5) / kSamples};
                        covered += part.covers(p) ? 1 : 0;
                    }
                }
                // A part covering 6 of the 16 samples moves the colour 6/16 of the way to its own.
                // Parts that cover nothing leave it unchanged.
                if (covered != 0) {
                    color = Mix(color, part.color,
                                static_cast<double>(covered) / (kSamples * kSamples));
                }
            }
            if (color != paper) {
                SetPixel(hdc, x + column, y + row, color);
            }
        }
    }
}

}  // namespace device
