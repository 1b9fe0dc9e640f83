// The configuration program's one top-level window: full screen over the
// taskbar, the options page its own surface.
#pragma once

#include "windows.h"

// Makes and shows the window, or, when the program already runs, brings the
// running one forward. FALSE in that case and when the window cannot be made.
BOOL CreateMainWindow(HINSTANCE instance, int showCommand);
