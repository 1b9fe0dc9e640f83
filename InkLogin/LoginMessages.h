// The private messages of the login screen's main window. Each carries
// wParam 0 and lParam 0 and answers 0.
#pragma once

#include "windef.h"

constexpr UINT MSG_LOGIN = 9031;              // the Login button: verify the signature
constexpr UINT MSG_OWNER_INFO_TOGGLE = 9032;  // owner button, card close box, start-up
constexpr UINT MSG_LOCK = 10125;              // a failure reached maxAttempts
constexpr UINT MSG_UNLOCK = 10126;            // the lock watcher: the timed lock is over
constexpr UINT MSG_HARD_RESET = 10225;        // the countdown ended: wipe and restart
