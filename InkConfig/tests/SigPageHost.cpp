// A stand-in for the configuration program's main window, for the signature
// page's scripts: a full-screen window that shows the page at once (with the
// template, when there is one), answers the page's close button by ending,
// and says what it read back from the page in the debug output.
#include "ProgramDirectory.h"
#include "SignatureMessages.h"
#include "SignaturePage.h"
#include "TemplateFile.h"
#include "aygshell.h"

namespace {

SignaturePage* g_page = nullptr;

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    SHFullScreen(window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON);
    switch (message) {
        case MSG_SIGNATURE_TAB: {
            WCHAR line[80];
            swprintf(line, 80, u"page %d: level %d security %d\n", static_cast<int>(wParam),
                     g_page->Level(), g_page->SecurityEnable());
            OutputDebugStringW(line);
            if (wParam == kTabClose) {
                PostQuitMessage(0);
            }
            return 0;
        }
        case MSG_INFO_TOGGLE:
            OutputDebugStringW(u"page info\n");
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    ProgramDirectory();
    WCHAR path[MAX_PATH];
    TemplatePath(path);
    FILE* stored = _wfopen(path, u"r+");
    const BOOL templatePresent = stored != nullptr;
    if (stored != nullptr) {
        fclose(stored);
    }
    swprintf(path, MAX_PATH, u"%s\\bkimg\\bk_sig.bmp", g_programDirectory);
    HBITMAP skin = SHLoadDIBitmap(path);

    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = HostProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = u"SIGPAGEHOST";
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowExW(0, u"SIGPAGEHOST", u"SigPageHost", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return 0;
    }
    RECT area;
    GetWindowRect(window, &area);
    SHFullScreen(window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON);
    MoveWindow(window, area.left, area.top - 26, 240, 320, FALSE);
    ShowWindow(window, showCommand);
    UpdateWindow(window);

    // Accuracy and protection as the product key would give them.
    g_page = new SignaturePage(u"Signature Tab", WS_CHILD | WS_VISIBLE, window, instance, 0, FALSE);
    WCHAR match[MAX_PATH];
    WCHAR failed[MAX_PATH];
    swprintf(match, MAX_PATH, u"%s\\sound\\match.wav", g_programDirectory);
    swprintf(failed, MAX_PATH, u"%s\\sound\\failed.wav", g_programDirectory);
    g_page->SetSounds(match, failed);
    g_page->Create(TRUE, skin, templatePresent);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    delete g_page;
    if (skin != nullptr) {
        DeleteObject(skin);
    }
    return static_cast<int>(message.wParam);
}
