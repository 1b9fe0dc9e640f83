// The login screen's main window procedure and what it does for each of its
// messages: paint, verification, the owner card and the lockout.
#pragma once

#include "windows.h"

LRESULT CALLBACK LoginWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The lockout (LockOut.cpp): start it, end a timed one, wipe and restart.
void StartLock();
// At the program's start, once the controls are made: takes back the stored
// count of failures, and locks again when a timed lock is recorded or the
// count has reached the limit. Whether the screen starts locked.
BOOL ResumeLockout();
void EndLock();
void HardReset();
