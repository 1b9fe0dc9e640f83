// The window's scale: the largest whole factor at which the device's body
// fits the part of the display that windows may use.
#pragma once

namespace pocketpc {

// At least 1 (a display too small gets the body at its own size), at most 8.
int FitScale(int bodyWidth, int bodyHeight, int usableWidth, int usableHeight);

}  // namespace pocketpc
