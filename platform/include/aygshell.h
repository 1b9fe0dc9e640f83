// The Pocket PC shell library.
#pragma once

#include "windef.h"

extern "C" {

// Loads a Windows bitmap file (BMP: 1, 4, 8, 16, 24 or 32 bits per pixel,
// bottom-up or top-down) from the object store. Returns NULL when the file is
// missing, unreadable, malformed or truncated.
HBITMAP WINAPI SHLoadDIBitmap(LPCWSTR fileName);

}  // extern "C"
