// The window's scale and place: the largest whole factor at which the
// device's body fits the part of the display that windows may use, and a
// place that keeps the whole window on it.
#pragma once

namespace pocketpc {

// At least 1 (a display too small gets the body at its own size), at most 8.
int FitScale(int bodyWidth, int bodyHeight, int usableWidth, int usableHeight);

struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct WindowPlace {
    int scale = 1;
    // The window's inside (without its frame), in display coordinates.
    int x = 0;
    int y = 0;
};

// The body at `wanted` scale (0: the largest that fits), made smaller when
// it would not fit `usable`, centred on it and never above or left of it,
// with `frameTop` rows for the title bar above the window's inside.
WindowPlace PlaceWindow(int bodyWidth, int bodyHeight, int wanted, const DisplayArea& usable,
                        int frameTop);

}  // namespace pocketpc
