// A pen: how lines and shape outlines are drawn.
#pragma once

#include "wingdi.h"

namespace device {

struct Pen {
    int style = PS_SOLID;
    int width = 1;  // pixels; at least 1
    COLORREF color = 0;
    int selections = 0;  // device contexts holding it

    bool Draws() const { return style != PS_NULL; }
};

}  // namespace device
