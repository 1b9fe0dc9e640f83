// Logs its command line and ends with exit code 7: a target for buttons and
// shortcuts.

#include "debug_line.h"
#include "windows.h"

extern "C" int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
    DebugLine(u"hello: started with [").Add(commandLine).Add(u"]").Send();
    return 7;
}
