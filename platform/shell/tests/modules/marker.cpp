// Logs that it ran and ends: what the shell's tests start from the Start
// menu, the StartUp folder and the password redirect.
#include "windows.h"

extern "C" int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
    WCHAR line[128] = u"marker: ran ";
    wcsncat(line, commandLine, 100);
    OutputDebugStringW(line);
    return 0;
}
