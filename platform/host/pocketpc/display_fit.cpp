#include "display_fit.h"

#include <algorithm>

namespace pocketpc {

int FitScale(int bodyWidth, int bodyHeight, int usableWidth, int usableHeight) {
    if (bodyWidth <= 0 || bodyHeight <= 0) {
        return 1;
    }
    // Leave room for the window's frame and title bar.
    constexpr int kFrame = 40;
    const int scale =
        std::min((usableWidth - kFrame) / bodyWidth, (usableHeight - kFrame) / bodyHeight);
    return std::clamp(scale, 1, 8);
}

}  // namespace pocketpc
