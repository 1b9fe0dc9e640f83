/*
 * Reads battery, memory load and object-store use afresh on every call. Each figure is drawn as a
 * coloured bar with a percent label at its own row. The figures come from GaugeFigures, which
 * clamps them and picks their colours.
 */
#include "InkLogin/Dashboard.h"
#include "toolkit/DrawLabel.h"
#include "InkLogin/GaugeFigures.h"

namespace {

void DrawGauge(HDC dc, int top, int percent, COLORREF colour) {
    const RECT bar = GaugeBar(top, percent);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &bar, brush);
    DeleteObject(brush);
    WCHAR label[16];
    // The percent sign is passed as an argument, giving for example "42%".
    swprintf(label, u"%d%s", percent, u"%");
    // The label's top sits GAUGE_LABEL_RISE (6) pixels above the bar's top.
    DrawLabel(dc, label, FALSE, GAUGE_LABEL_X, top - GAUGE_LABEL_RISE, RGB(0, 0, 0));
}

}  // namespace

void DrawGauges(HDC dc) {
    SYSTEM_POWER_STATUS_EX power = {};
    // TRUE asks for a fresh reading rather than a cached one.
    GetSystemPowerStatusEx(&power, TRUE);
    const int battery = BatteryPercent(power.BatteryLifePercent);
    DrawGauge(dc, GAUGE_BATTERY_Y, battery, BatteryColour(battery));

    MEMORYSTATUS memory = {};
    memory.dwLength = sizeof(memory);
    GlobalMemoryStatus(&memory);
    const int load = MemoryPercent(memory.dwMemoryLoad);
    DrawGauge(dc, GAUGE_MEMORY_Y, load, LoadColour(load));

    STORE_INFORMATION store = {};
    GetStoreInformation(&store);
    const int used = StoragePercent(store.dwStoreSize, store.dwFreeSize);
    DrawGauge(dc, GAUGE_STORAGE_Y, used, LoadColour(used));
}
