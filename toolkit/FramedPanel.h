// The look shared by the information box and the message frame: a white
// panel with a panel-coloured title band and a dotted line under it.
#pragma once

#include "windows.h"

void DrawFramedPanel(HDC dc, const RECT& client);
