// The thread that ends a timed lock: it counts the lock's minutes of the
// device's running time, checking once at start and then once a minute,
// stores the minutes left at each check and posts MSG_UNLOCK to the main
// window when none are left. It reads the dialog only as it starts.
#pragma once

#include "windows.h"

// `parameter` is the LockDialog whose duration has been read back.
DWORD WINAPI LockWatcher(LPVOID parameter);
