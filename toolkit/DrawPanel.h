// A framed panel with a white halo, filled or showing a bitmap.
#pragma once

#include "windows.h"

// With `bitmap`, the panel shows it and takes ownership: the bitmap is
// deleted before returning and the caller must not use it again.
void DrawPanel(HDC dc, int left, int top, int right, int bottom, COLORREF fill, HBITMAP bitmap);
