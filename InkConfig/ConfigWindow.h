// The main window's procedure: the options page, its overlays and the
// signature page, all driven by the program's private messages.
#pragma once

#include "windows.h"

LRESULT CALLBACK ConfigWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
