// The program the kernel benchmarks start: with "tick" it sleeps a second at
// a time for ever, otherwise it ends at once.
#include <windows.h>

extern "C" int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR lpCmdLine, int) {
    if (lpCmdLine[0] == u't') {
        for (;;) {
            Sleep(1000);
        }
    }
    return 0;
}
