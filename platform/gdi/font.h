// A logical font: the description a program asked for, and the rendered size
// of the device's typeface that serves it (none when the typeface is missing:
// text in such a font draws nothing).
#pragma once

#include <memory>

#include "gdi/raster_font.h"
#include "wingdi.h"

namespace device {

struct Font {
    LOGFONTW description{};
    std::shared_ptr<RasterFont> raster;
    int selections = 0;  // device contexts holding it
};

}  // namespace device
