// Icons are loaded from the module at every drawing and destroyed right after.
#pragma once

#include "windows.h"

// Draws icon `id` of `instance` stretched to width x height at (x, y);
// nothing when the module holds no such icon.
void DrawResourceIcon(HDC dc, HINSTANCE instance, WORD id, int x, int y, int width, int height);
