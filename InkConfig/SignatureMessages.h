// The private messages of the signature page: what its buttons, its accuracy
// list, its dialogs and its pad post to it, and what it posts to the main
// window.
#pragma once

#include "windows.h"

constexpr UINT MSG_INFO_TOGGLE = 3026;
constexpr UINT MSG_ACCURACY_POPUP_TOGGLE = 6030;
constexpr UINT MSG_ACCURACY_CHOSEN = 7028;
constexpr UINT MSG_SIGNATURE_TAB = 8125;
constexpr UINT MSG_SIGN_REGISTER = 9025;
constexpr UINT MSG_SIGN_CLEAR = 9026;
constexpr UINT MSG_SIGN_CANCEL = 9027;
constexpr UINT MSG_SIGN_DONE = 9028;
constexpr UINT MSG_SIGN_TEST = 9029;
constexpr UINT MSG_SIGN_DELETE = 9031;
constexpr UINT MSG_SIGN_LOGIN = 9032;
// MSG_SIGN_BEGIN (9124), MSG_ENROL_CONSISTENT (9125) and
// MSG_ENROL_INCONSISTENT (9126) come from the pad (SignRecognizer.h).

// wParam of MSG_SIGNATURE_TAB to the main window: the tab strip's first and
// third areas, and the close button (which ends the program).
constexpr WPARAM kTabOptions = 0;
constexpr WPARAM kTabThird = 2;
constexpr WPARAM kTabClose = 3;
