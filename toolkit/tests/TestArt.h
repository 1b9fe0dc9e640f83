// The toolkit's test art (art/toolkit_test_art.rc): the flat colours its
// icons are filled with, for pixel checks. A sample taken a few pixels inside
// an icon's edge sees its fill, whatever the size it is stretched to.
#pragma once

#include "windows.h"

namespace toolkit_test {

constexpr WORD kSkinBitmap = 300;
constexpr WORD kRedItemIcon = 201;
constexpr WORD kBlueItemIcon = 202;

constexpr COLORREF kOkFill = RGB(0x7f, 0xc9, 0x7f);            // 166
constexpr COLORREF kOkDisabledFill = RGB(0xd6, 0xd6, 0xd6);    // 167
constexpr COLORREF kOkPressedFill = RGB(0x2e, 0x6b, 0x2e);     // 168
constexpr COLORREF kCloseFill = RGB(0xf0, 0xf0, 0xf0);         // 118
constexpr COLORREF kWarningFill = RGB(0xff, 0xf2, 0xb3);       // 172
constexpr COLORREF kOtherWarningFill = RGB(0xff, 0xd0, 0xa0);  // 191
constexpr COLORREF kInfoFill = RGB(0x20, 0x60, 0xc0);          // 186, 229
constexpr COLORREF kMessageFill = RGB(0xe0, 0x70, 0x00);       // 190
constexpr COLORREF kRedItemFill = RGB(0xe0, 0x40, 0x40);       // 201
constexpr COLORREF kRedItemEdge = RGB(0x60, 0x00, 0x00);
constexpr COLORREF kArrowFill = RGB(0xe0, 0xe0, 0xe0);         // 181, 183
constexpr COLORREF kArrowPressedFill = RGB(0x60, 0x60, 0x60);  // 180, 182
constexpr COLORREF kGripLine = RGB(0x70, 0x70, 0x70);          // 179
constexpr COLORREF kDigitPaper = RGB(0xff, 0xff, 0xff);        // 136 + 3d
constexpr COLORREF kDigitPressedHalf = RGB(0xff, 0xe0, 0x80);  // 137 + 3d, 138 + 3d
constexpr COLORREF kHiddenDigitFill = RGB(0xc0, 0xc0, 0xc0);   // 184

}  // namespace toolkit_test
