/*
 * Draws one line of text, optionally in a heading font built for each call from the stock system
 * font's description. Afterwards it restores the device context's text colour, background mode and
 * font.
 */
#include "toolkit/DrawLabel.h"

#include "winnls.h"

namespace {

BOOL IsEastAsian(LANGID language) {
    const WORD primary = PRIMARYLANGID(language);
    return primary == LANG_CHINESE || primary == LANG_JAPANESE || primary == LANG_KOREAN;
}

}  // namespace

// East Asian interface languages get 9 points at normal weight, others 8 points bold. The negative
// height asks for character height: at 96 pixels per inch, 8 * 96 / 72 + 0.5 = 11.17 gives -11.
void HeadingFont(LOGFONTW* font, LANGID language, int pixelsPerInch) {
    const BOOL eastAsian = IsEastAsian(language);
    const int points = eastAsian ? 9 : 8;
    font->lfWeight = eastAsian ? 400 : 700;
    font->lfHeight = -static_cast<LONG>(points * pixelsPerInch / 72.0 + 0.5);
}

void DrawLabel(HDC dc, LPCWSTR text, BOOL heading, int x, int y, COLORREF colour) {
    HFONT font = nullptr;
    HGDIOBJ previousFont = nullptr;
    if (heading) {
        LOGFONTW description = {};
        GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(description), &description);
        HeadingFont(&description, GetUserDefaultUILanguage(), GetDeviceCaps(dc, LOGPIXELSY));
        font = CreateFontIndirectW(&description);
        previousFont = SelectObject(dc, font);
    }
    const COLORREF previousColour = SetTextColor(dc, colour);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(wcslen(text)), nullptr);
    SetBkMode(dc, previousMode);
    SetTextColor(dc, previousColour);
    if (font != nullptr) {
        SelectObject(dc, previousFont);
        DeleteObject(font);
    }
}
