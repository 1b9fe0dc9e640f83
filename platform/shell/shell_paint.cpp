/*
 * Draws the shell's screens with plain GDI calls. Every shape is built from filled rectangles
 * through Fill, which makes and deletes its own brush on each call. All text goes through Draw,
 * which makes a font of the requested pixel height for each call and restores the previous one
 * afterwards. The icons are laid out on a 32-pixel grid that At halves for the 16-pixel size.
 */
#include "shell/shell_paint.h"

#include <string>

namespace device::shell_paint {

namespace {

// Scales a coordinate of a 32-pixel picture to the size drawn.
LONG At(int origin, int offset, bool small) {
    // Offsets are halved with integer division, so odd ones round down: ScaledBox(10, 20, 8, 4,
    // 24, 18, true) gives {14, 22, 22, 29}.
    return origin + (small ? offset / 2 : offset);
}

RECT ScaledBox(int x, int y, int left, int top, int right, int bottom, bool small) {
    return {At(x, left, small), At(y, top, small), At(x, right, small), At(y, bottom, small)};
}

}  // namespace

// Half-open like GDI rectangles: the right and bottom edges lie outside, so {0, 0, 10, 10} holds
// (9, 9) but not (10, 0).
bool Inside(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void Frame(HDC dc, const RECT& rect, COLORREF colour) {
    // Four one-pixel strips along the inside of the edges; the corners are painted twice.
    Fill(dc, {rect.left, rect.top, rect.right, rect.top + 1}, colour);
    Fill(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
    Fill(dc, {rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
    Fill(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

namespace {

// DrawText in the system font of `pixels` (with DT_CALCRECT, `rect` comes
// back measured).
void Draw(HDC dc, RECT& rect, std::u16string_view text, COLORREF colour, UINT format, bool bold,
          int pixels) {
    LOGFONTW look{};
    // A negative height asks GDI for that character height in pixels rather than a cell height.
    look.lfHeight = -pixels;
    look.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    HFONT font = CreateFontIndirectW(&look);
    HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    const std::u16string copy(text);
    DrawTextW(dc, copy.c_str(), static_cast<int>(copy.size()), &rect, format | DT_NOPREFIX);
    // The old font is put back before the new one is deleted, so the DC never holds a deleted
    // font.
    SelectObject(dc, previous);
    DeleteObject(font);
}

}  // namespace

// rect is taken by value, so a DT_CALCRECT in format measures into this copy and the caller's
// rectangle stays as it was.
void Text(HDC dc, RECT rect, std::u16string_view text, COLORREF colour, UINT format, bool bold,
          int pixels) {
    Draw(dc, rect, text, colour, format, bold, pixels);
}

int TextWidth(HDC dc, std::u16string_view text, bool bold, int pixels) {
    RECT box{0, 0, 0, 0};
    // With DT_CALCRECT, the zero box is widened to the text's extent and nothing is drawn.
    Draw(dc, box, text, kInk, DT_LEFT | DT_SINGLELINE | DT_CALCRECT, bold, pixels);
    return static_cast<int>(box.right - box.left);
}

void TitleBand(HDC dc, int width, std::u16string_view title, bool ok) {
    Fill(dc, {0, 0, width, kBandHeight}, kBand);
    // The title stops 40 pixels short of the right edge, which keeps it clear of the ok box (206
    // to 236 on a 240-wide screen).
    Text(dc, {8, 0, width - 40, kBandHeight}, title, kWhite, DT_LEFT | DT_VCENTER | DT_SINGLELINE,
         true, 13);
    if (ok) {
        Frame(dc, kOkBox, kWhite);
        Text(dc, kOkBox, u"ok", kWhite, DT_CENTER | DT_VCENTER | DT_SINGLELINE, true);
    }
}

void Arrow(HDC dc, const RECT& rect, bool up, COLORREF colour) {
    constexpr int kRows = 5;
    const LONG middle = (rect.left + rect.right) / 2;
    // Each row widens by one pixel on each side, so an up arrow's rows are 1, 3, 5, 7 and 9 pixels
    // wide from the top. For rect {0, 0, 20, 20}, middle is 10, top is 8, and the first row fills
    // {10, 8, 11, 9}.
    const LONG top = (rect.top + rect.bottom) / 2 - kRows / 2;
    for (int i = 0; i < kRows; ++i) {
        const int half = up ? i : kRows - 1 - i;
        Fill(dc, {middle - half, top + i, middle + half + 1, top + i + 1}, colour);
    }
}

void Button(HDC dc, const RECT& rect, std::u16string_view label, bool enabled) {
    Fill(dc, rect, kFace);
    // A disabled button keeps its face colour but draws its frame and label in grey.
    Frame(dc, rect, enabled ? kInk : kGrey);
    Text(dc, rect, label, enabled ? kInk : kGrey, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void PadlockIcon(HDC dc, int x, int y, bool small) {
    const COLORREF steel = RGB(0x70, 0x78, 0x88);
    // Each fill paints over the ones before it, so the order of the boxes in these pictures
    // matters.
    Fill(dc, ScaledBox(x, y, 8, 4, 24, 18, small), steel);
    Fill(dc, ScaledBox(x, y, 12, 8, 20, 18, small), kWhite);
    Fill(dc, ScaledBox(x, y, 5, 15, 27, 30, small), RGB(0xD8, 0xA0, 0x20));
    Fill(dc, ScaledBox(x, y, 14, 19, 18, 26, small), kInk);
}

void OwnerIcon(HDC dc, int x, int y, bool small) {
    const COLORREF card = RGB(0xF4, 0xEC, 0xD0);
    Fill(dc, ScaledBox(x, y, 2, 6, 30, 28, small), kInk);
    Fill(dc, ScaledBox(x, y, 3, 7, 29, 27, small), card);
    Fill(dc, ScaledBox(x, y, 6, 10, 14, 18, small), RGB(0xC0, 0x80, 0x60));
    Fill(dc, ScaledBox(x, y, 5, 18, 15, 24, small), kBand);
    Fill(dc, ScaledBox(x, y, 17, 11, 27, 13, small), kGrey);
    Fill(dc, ScaledBox(x, y, 17, 16, 27, 18, small), kGrey);
    Fill(dc, ScaledBox(x, y, 17, 21, 24, 23, small), kGrey);
}

void SettingsIcon(HDC dc, int x, int y, bool small) {
    const COLORREF metal = RGB(0x50, 0x60, 0x70);
    Fill(dc, ScaledBox(x, y, 6, 6, 26, 26, small), metal);
    Fill(dc, ScaledBox(x, y, 13, 2, 19, 30, small), metal);
    Fill(dc, ScaledBox(x, y, 2, 13, 30, 19, small), metal);
    Fill(dc, ScaledBox(x, y, 12, 12, 20, 20, small), kWhite);
}

void ProgramIcon(HDC dc, int x, int y, bool small) {
    Fill(dc, ScaledBox(x, y, 3, 5, 29, 27, small), kBand);
    Fill(dc, ScaledBox(x, y, 5, 10, 27, 25, small), kWhite);
    Fill(dc, ScaledBox(x, y, 7, 13, 17, 15, small), kGrey);
}

}  // namespace device::shell_paint
