// A typed character rides on its WM_KEYDOWN above the 32 bits the platform
// defines for lParam (repeat count, scan code, flags), so that
// TranslateMessage makes exactly that character, whatever the key and the
// shift state; programs reading the defined bits see a plain key-down.
#pragma once

#include "windef.h"

namespace device {

inline constexpr int kTypedCharacterShift = 32;

constexpr LPARAM TypedCharacterBits(char16_t ch) {
    return static_cast<LPARAM>(static_cast<uint64_t>(ch) << kTypedCharacterShift);
}

constexpr char16_t TypedCharacterOf(LPARAM lParam) {
    return static_cast<char16_t>((static_cast<uint64_t>(lParam) >> kTypedCharacterShift) & 0xFFFF);
}

static_assert(sizeof(LPARAM) == 8, "the device runs on a 64-bit host");

}  // namespace device
