// Text at a point in a colour, optionally in the heading font.
#pragma once

#include "windows.h"
#include "winnls.h"

// Draws `text` with its top-left corner at (x, y), transparent background.
// The heading font is made from the system font for this call and deleted
// before returning; the device context is left as it was.
void DrawLabel(HDC dc, LPCWSTR text, BOOL heading, int x, int y, COLORREF colour);

// The heading font's description for a device whose user-interface language
// is `language` and whose screen has `pixelsPerInch` vertical pixels per inch.
void HeadingFont(LOGFONTW* font, LANGID language, int pixelsPerInch);
