// Block transfers between surfaces through a raster operation, stretching
// by nearest pixel when the sizes differ.
#pragma once

#include <cstdint>

#include "gdi/canvas.h"
#include "gdi/raster_op.h"

namespace device {

struct BlitSource {
    const Surface* surface = nullptr;  // none for operations without a source
    POINT origin{0, 0};                // device position of logical (0, 0)
    RECT rect{0, 0, 0, 0};             // logical; source pixels off the surface are skipped
};

// Transfers `source.rect` onto logical `dest` of `canvas`. Sizes must be
// positive. `pattern` is the pixel of the destination DC's brush.
void Blit(Canvas& canvas, const RECT& dest, const BlitSource& source, RasterOp op,
          uint32_t pattern);

}  // namespace device
