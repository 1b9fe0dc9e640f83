// What the menu's buttons do beyond the menu itself: start a program of the
// product, switch the device off, restart it.
#pragma once

#include "toolkit/IconButton.h"
#include "windows.h"

// Starts `file` ("InkLogin.exe", "InkConfig.exe") of the program folder and
// closes the menu; when the file is missing, beeps and shows the warning.
void StartProgram(IconButton* button, LPCWSTR file);

// Starts the login program when it is there, removes the notification icon,
// destroys the window and switches the device off.
void TurnOff();

// Destroys the window and warm-boots the device.
void Restart();

// Removes the warning panel after its Ok.
void CloseWarning();
