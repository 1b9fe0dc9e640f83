// Drawing for the shell's own screens, through the device's GDI: the title
// band every screen starts with, text in the system font, plain buttons and
// the few pictures the shell draws itself (it has no resources).
#pragma once

#include <string_view>

#include "windows.h"

namespace device::shell_paint {

constexpr COLORREF kBand = RGB(0x1A, 0x3E, 0x8C);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kInk = RGB(0x20, 0x20, 0x20);
constexpr COLORREF kGrey = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kFace = RGB(0xE4, 0xE8, 0xF0);
constexpr COLORREF kAlert = RGB(0xC0, 0x10, 0x10);

constexpr int kBandHeight = 24;
// Where a screen of the shell lies: below the taskbar and above the bottom
// strip, where the desktop keeps the input-panel button.
constexpr RECT kWorkArea = {0, 26, 240, 294};
// The "ok" box at the right of a title band, in the screen's client
// coordinates.
constexpr RECT kOkBox = {206, 2, 236, 22};

bool Inside(const RECT& rect, POINT point);
void Fill(HDC dc, const RECT& rect, COLORREF colour);
void Frame(HDC dc, const RECT& rect, COLORREF colour);
void Text(HDC dc, RECT rect, std::u16string_view text, COLORREF colour,
          UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE, bool bold = false, int pixels = 12);
// How wide `text` is on one line, in the font Text uses.
int TextWidth(HDC dc, std::u16string_view text, bool bold = false, int pixels = 12);
// The band across the top of a screen of `width` with its title, and the ok
// box at its right when `ok`.
void TitleBand(HDC dc, int width, std::u16string_view title, bool ok);
// A filled triangle pointing up (or down) in the middle of `rect`, as on a
// scroll arrow.
void Arrow(HDC dc, const RECT& rect, bool up, COLORREF colour);
// A push button with a centred label.
void Button(HDC dc, const RECT& rect, std::u16string_view label, bool enabled = true);

// The built-in applets' and the Start menu's pictures, 32 x 32 at x, y (or
// 16 x 16 when `small`).
void PadlockIcon(HDC dc, int x, int y, bool small = false);
void OwnerIcon(HDC dc, int x, int y, bool small = false);
void SettingsIcon(HDC dc, int x, int y, bool small = false);
void ProgramIcon(HDC dc, int x, int y, bool small = false);

}  // namespace device::shell_paint
