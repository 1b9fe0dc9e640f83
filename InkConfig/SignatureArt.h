// The icons of the signature page, by resource number.
#pragma once

#include "windows.h"

constexpr WORD kIconAccuracy = 104;  // the empty drop-down box the level is written on
constexpr WORD kIconAccuracyPressed = 105;
constexpr WORD kIconCancel = 110;
constexpr WORD kIconCancelDisabled = 111;
constexpr WORD kIconCancelPressed = 112;
constexpr WORD kIconTicked = 113;
constexpr WORD kIconUnticked = 114;
constexpr WORD kIconClear = 115;
constexpr WORD kIconClearDisabled = 116;
constexpr WORD kIconClearPressed = 117;
constexpr WORD kIconClose = 118;
constexpr WORD kIconClosePressed = 120;
constexpr WORD kIconDelete = 121;
constexpr WORD kIconDeleteDisabled = 122;
constexpr WORD kIconDeletePressed = 123;
constexpr WORD kIconDone = 126;
constexpr WORD kIconDoneDisabled = 127;
constexpr WORD kIconDonePressed = 128;
constexpr WORD kIconInfoPressed = 131;
constexpr WORD kIconLogin = 133;
constexpr WORD kIconLoginDisabled = 134;
constexpr WORD kIconLoginPressed = 135;
constexpr WORD kIconRegister = 176;
constexpr WORD kIconRegisterDisabled = 177;
constexpr WORD kIconRegisterPressed = 178;
constexpr WORD kIconTest = 187;
constexpr WORD kIconTestDisabled = 188;
constexpr WORD kIconTestPressed = 189;
constexpr WORD kIconInfo = 229;

// The warning dialog's pictures: kind 0 asks before the template is deleted,
// kind 3 says the three samples differ too much.
constexpr int kDeletePicture = 0;
constexpr int kMismatchPicture = 3;
