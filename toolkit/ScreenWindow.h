// The one top-level window of each program: its class, whose windows never
// erase what lies beneath them, and its place over the whole screen.
#pragma once

#include "windows.h"

// CS_HREDRAW | CS_VREDRAW, the class icon `iconId` of `instance`, the null
// brush as background, no menu. 0 when the class cannot be registered.
ATOM RegisterScreenClass(HINSTANCE instance, LPCWSTR className, WNDPROC proc, WORD iconId);

// Asks the shell for full screen with `fullScreenFlags` and moves the window
// from where it was made 26 pixels up, over the taskbar, at 240 x 320.
void CoverScreen(HWND window, DWORD fullScreenFlags);
