// The taskbar strip across the top of the desktop: where its parts lie, how
// a change of what it shows reaches the screen, and taps on its
// notification icons.
#pragma once

#include <cstddef>

#include "windef.h"

namespace device {

class MachineCore;

class Taskbar {
  public:
    static constexpr int kHeight = 26;
    static constexpr RECT kStrip = {0, 0, 240, kHeight};
    static constexpr int kTrayIconSize = 16;
    // The clock, right-aligned in this box; the notification icons line up
    // to its left.
    static constexpr RECT kClock = {196, 0, 236, kHeight};
    // The start icon and its word: a tap opens (or closes) the Start menu.
    static constexpr RECT kStart = {0, 0, 64, kHeight};

    // Where notification icon `index` of `count` (in the order they were
    // added, the last one next to the clock) is drawn.
    static RECT TrayIconRect(size_t index, size_t count);

    // Has what shows of the strip repainted (its notification icons
    // changed). Must be called without the kernel lock.
    static void Repaint(MachineCore& machine);

    // A press on the desktop at screen `x`, `y`: on the start icon, the
    // Start menu opens or closes; on a notification icon of
    // the shown strip, posts the icon's callback message to its window with
    // its id in wParam and WM_LBUTTONDOWN in lParam. Must be called without
    // the kernel lock.
    static void Tap(MachineCore& machine, LONG x, LONG y);
};

}  // namespace device
