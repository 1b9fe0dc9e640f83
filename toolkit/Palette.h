// The toolkit's colours; every control and screen draws with these values.
#pragma once

#include "windows.h"

constexpr COLORREF kPanelColour = RGB(240, 237, 227);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kDisabledGrey = RGB(200, 200, 200);
constexpr COLORREF kDisabledItemGrey = RGB(190, 190, 190);
constexpr COLORREF kHighlightBlue = RGB(27, 36, 111);
constexpr COLORREF kRowFadeGrey = RGB(228, 228, 228);
constexpr COLORREF kTrackEdgeGrey = RGB(165, 165, 165);
