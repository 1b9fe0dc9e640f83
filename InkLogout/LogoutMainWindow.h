// The logout menu's one top-level window: full screen over the taskbar,
// topmost, never erasing what lies beneath it.
#pragma once

#include "windows.h"

// Makes and shows the window, or, when the menu already runs (perhaps hidden
// in tray mode), shows the running one. FALSE in that case and when the
// window cannot be made.
BOOL CreateMainWindow(HINSTANCE instance, int showCommand);
