// The thread that ends a timed lock: it compares the clock with the lock's
// end once at start and then once a minute, and posts MSG_UNLOCK to the main
// window when the end's minute has come. It reads the dialog only as it
// starts.
#pragma once

#include "windows.h"

// `parameter` is the LockDialog whose end has been computed.
DWORD WINAPI LockWatcher(LPVOID parameter);
