// The game interface: a program takes the whole display and the hardware
// buttons. While a program holds the input, the buttons reach its window as
// key messages instead of starting the programs the shell assigns to them.
#pragma once

#include "windef.h"

#define GX_FULLSCREEN 0x01
#define GX_NORMALKEYS 0x02
#define GX_LANDSCAPEKEYS 0x03

extern "C" {

// Gives `hWnd` the display; nonzero on success. Fails while another window
// holds it.
int WINAPI GXOpenDisplay(HWND hWnd, DWORD dwFlags);
int WINAPI GXCloseDisplay();
// Routes the hardware buttons to the calling program: to the window that
// holds the display if the program holds it, else to the foreground window's
// focus; nonzero on success. Fails while another program holds them.
int WINAPI GXOpenInput();
int WINAPI GXCloseInput();
}
