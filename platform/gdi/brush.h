// A brush: how shape interiors and filled rectangles are painted.
#pragma once

#include "wingdi.h"

namespace device {

struct Brush {
    bool hollow = false;  // the null brush paints nothing
    COLORREF color = 0;
    int selections = 0;  // device contexts holding it
};

}  // namespace device
