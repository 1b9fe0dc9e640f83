// Rounded outlines drawn segment by segment; segments exclude their end point.
#pragma once

#include "windows.h"

// White outline of the rectangle with rounded corners (the halo of a panel).
void DrawHaloOutline(HDC dc, int left, int top, int right, int bottom);
// Black outline of the rectangle with rounded corners.
void DrawRoundOutline(HDC dc, int left, int top, int right, int bottom);
// A two-point polyline from (x1, y1) to (x2, y2) with the current pen.
void DrawSegment(HDC dc, int x1, int y1, int x2, int y2);
