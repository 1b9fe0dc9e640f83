// The three gauges of the login screen: battery, memory and storage, each a
// percent drawn as a bar of up to 30 pixels with a label beside it.
#pragma once

#include "windef.h"

#define GAUGE_LEFT 146
#define GAUGE_FULL_WIDTH 30
#define GAUGE_HEIGHT 4
#define GAUGE_LABEL_X 193
#define GAUGE_BATTERY_Y 127
#define GAUGE_MEMORY_Y 144
#define GAUGE_STORAGE_Y 161
#define GAUGE_LABEL_RISE 6

// The main battery's life percent; 255 (no reading) and anything above 100
// count as 100.
int BatteryPercent(BYTE lifePercent);
// The memory load, limited to 100.
int MemoryPercent(DWORD memoryLoad);
// The used part of the object store in whole percent; a store of size 0 is 0.
int StoragePercent(DWORD storeSize, DWORD freeSize);

// The bar of a gauge whose top edge is `top`.
RECT GaugeBar(int top, int percent);
// Green from 50 % up, else red.
COLORREF BatteryColour(int percent);
// Blue below 71 %, else red (memory and storage).
COLORREF LoadColour(int percent);
