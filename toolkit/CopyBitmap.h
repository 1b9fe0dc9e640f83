// Copies part of a bitmap onto a DC, the way every skinned screen lays its
// background down.
#pragma once

#include "windows.h"

// Copies the `width` x `height` area of `bitmap` at (`sourceX`, `sourceY`) to
// (`x`, `y`) of `dc`, or combines it with what `dc` shows by another raster
// operation (SRCAND).
void CopyBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, int sourceX,
                int sourceY, DWORD rop = SRCCOPY);
