// A program for the drawing tests on a whole device. It makes and keeps a
// memory DC with a bitmap selected, a pen, a font and a brush, makes and
// deletes a thousand brushes on the way, logs "made", and then ends as its
// command line says:
//   return   returns from WinMain at once
//   sleep    sleeps until the device ends it (a reboot, TerminateThread)
#include <windows.h>

namespace {

void Keep() {
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, CreateCompatibleBitmap(dc, 240, 320));
    SelectObject(dc, CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
    LOGFONTW look{};
    look.lfHeight = -12;
    CreateFontIndirectW(&look);
    for (int i = 0; i < 1000; ++i) {
        DeleteObject(CreateSolidBrush(RGB(0, 0, i % 256)));
    }
    CreateSolidBrush(RGB(4, 5, 6));
    OutputDebugStringW(u"made");
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
    Keep();
    if (commandLine != nullptr && commandLine[0] == u's') {
        Sleep(INFINITE);
    }
    return 0;
}
