// The logout menu's main window procedure.
#pragma once

#include "windows.h"

LRESULT CALLBACK MenuWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
