// The four pictures a message box shows beside its text (stop, question,
// warning, information), drawn by the device itself: each is a few shapes
// with smoothed edges over the box's paper.
#pragma once

#include "windows.h"

namespace device {

class MessageBoxIcon {
  public:
    static constexpr int kSize = 32;

    // Whether a box of `style` shows a picture (MB_ICONHAND, MB_ICONQUESTION,
    // MB_ICONEXCLAMATION or MB_ICONASTERISK).
    static bool Has(UINT style);
    // Draws the picture `style` asks for with its top left corner at x, y,
    // over `paper`; nothing for a style without one.
    static void Paint(HDC hdc, int x, int y, UINT style, COLORREF paper);
};

}  // namespace device
