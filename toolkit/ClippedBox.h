// Boxes whose four corner pixels are left out.
#pragma once

#include "windows.h"

// A 1-pixel outline in `colour` without its corner pixels.
void DrawClippedBox(HDC dc, int left, int top, int right, int bottom, COLORREF colour);
// The box filled with `colour`, its edges in `colour` too.
void FillClippedBox(HDC dc, int left, int top, int right, int bottom, COLORREF colour);
