// Where each program puts its signature pad on the host window.
#pragma once

struct PadPlace {
    int x, y, width, height;
};

#if defined(SIGN_RECOGNIZER_LOGIN)
constexpr PadPlace kPadPlace = {7, 174, 226, 116};
#else
constexpr PadPlace kPadPlace = {6, 99, 228, 122};
#endif
