// A library that exports no installer hooks.
#include "windows.h"

extern "C" DWORD WINAPI Nothing() {
    return 0;
}
