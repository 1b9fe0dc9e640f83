// A memory bitmap: a surface that a memory device context can draw on.
#pragma once

#include "gdi/surface.h"

namespace device {

struct Bitmap {
    Surface surface;
    int selections = 0;  // 0 or 1: a bitmap is selected into one DC at a time
};

}  // namespace device
