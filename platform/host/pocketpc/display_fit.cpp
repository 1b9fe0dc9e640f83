/*
 * Finds a whole-number scale for the device body from the usable display size, then sizes the
 * window by it and centres it, keeping its inside below the title bar.
 */
#include "display_fit.h"

#include <algorithm>

namespace pocketpc {

int FitScale(int bodyWidth, int bodyHeight, int usableWidth, int usableHeight) {
    if (bodyWidth <= 0 || bodyHeight <= 0) {
        return 1;
    }
    // Leave room for the window's frame and title bar.
    constexpr int kFrame = 40;
    // A 40-pixel frame comes off each side's space: body 240x320 on 1000x800 gives min(960/240,
    // 760/320) = min(4, 2) = 2.
    const int scale =
        std::min((usableWidth - kFrame) / bodyWidth, (usableHeight - kFrame) / bodyHeight);
    // A display narrower than the frame gives a negative quotient, which becomes 1.
    return std::clamp(scale, 1, 8);
}

WindowPlace PlaceWindow(int bodyWidth, int bodyHeight, int wanted, const DisplayArea& usable,
                        int frameTop) {
    const int fits = FitScale(bodyWidth, bodyHeight, usable.width, usable.height);
    WindowPlace place;
    // A wanted scale above what fits drops to `fits`.
    place.scale = wanted <= 0 ? fits : std::clamp(wanted, 1, fits);
    const int width = bodyWidth * place.scale;
    const int height = bodyHeight * place.scale;
    place.x = usable.x + std::max(0, (usable.width - width) / 2);
    // The inside starts at least `frameTop` rows below the area's top, so the title bar stays on
    // the display.
    place.y = usable.y + std::max(frameTop, (usable.height - height - frameTop) / 2 + frameTop);
    return place;
}

}  // namespace pocketpc
