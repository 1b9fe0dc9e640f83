// The menu's icon in the shell's notification area: a tap on it reaches the
// main window as MSG_TRAY_NOTIFY.
#pragma once

#include "windows.h"

void AddTrayIcon();
// Asks the shell to remove the icon whether or not it is there.
void RemoveTrayIcon();
