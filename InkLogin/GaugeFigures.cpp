/*
 * Clamps the three device readings into 0..100 percent, turns a percent into a gauge bar rectangle
 * and picks each gauge's colour.
 */
#include "InkLogin/GaugeFigures.h"

int BatteryPercent(BYTE lifePercent) {
    return lifePercent > 100 ? 100 : lifePercent;
}

int MemoryPercent(DWORD memoryLoad) {
    return memoryLoad > 100 ? 100 : static_cast<int>(memoryLoad);
}

int StoragePercent(DWORD storeSize, DWORD freeSize) {
    if (storeSize == 0) {
        return 0;
    }
    // Example: a size of 1000 with 250 free gives 75.0, so 75. Working in double keeps free > size
    // from wrapping; that case gives a negative value, which is clamped to 0.
    const double used = (static_cast<double>(storeSize) - freeSize) / storeSize * 100.0;
    const int percent = static_cast<int>(used);
    return percent > 100 ? 100 : percent < 0 ? 0 : percent;
}

RECT GaugeBar(int top, int percent) {
    RECT bar;
    bar.left = GAUGE_LEFT;
    bar.top = top;
    // Integer scaling: 50 % gives 15 pixels and 99 % gives 29.
    bar.right = GAUGE_LEFT + GAUGE_FULL_WIDTH * percent / 100;
    bar.bottom = top + GAUGE_HEIGHT;
    return bar;
}

COLORREF BatteryColour(int percent) {
    return percent > 49 ? RGB(0, 153, 0) : RGB(255, 0, 0);
}

COLORREF LoadColour(int percent) {
    return percent < 71 ? RGB(0, 0, 255) : RGB(255, 0, 0);
}
