// Stands in for a program the applet starts; the event log's start line is
// all the tests look at.
#include <windows.h>

extern "C" int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    return 0;
}
