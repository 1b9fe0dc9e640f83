// The table of resources that the resource compiler writes into a module and
// the device reads back. It is the one contract between the two: the compiler
// emits constant data of these types and one exported table of them, named
// kResourceTableSymbol; the device finds it with dlsym in the module.
#pragma once

#include <cstdint>

#include "resources/resource_image.h"

namespace device {

// Raised whenever the layout below changes; a module whose table has another
// version has no resources for this device.
inline constexpr uint32_t kResourceTableVersion = 1;
inline constexpr const char* kResourceTableSymbol = "DeviceResourceTable";

// A resource reached through FindResourceW: strings, dialogs, accelerators, raw data.
struct ResourceEntry {
    uint32_t type;  // the RT_* number
    uint32_t id;
    uint32_t size;  // bytes at `data`; a string's size excludes its NUL
    const void* data;
};

// All sizes of one icon, smallest first.
struct ResourceIcon {
    uint32_t id;
    uint32_t count;
    const ResourceImage* images;
};

struct ResourceBitmap {
    uint32_t id;
    ResourceImage image;
};

// Every array is sorted by (type, id) or id, without duplicates.
struct ResourceTable {
    uint32_t version;
    uint32_t entry_count;
    const ResourceEntry* entries;
    uint32_t icon_count;
    const ResourceIcon* icons;
    uint32_t bitmap_count;
    const ResourceBitmap* bitmaps;
};

}  // namespace device
