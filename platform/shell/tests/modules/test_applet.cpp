// A control-panel library of the shell's tests, built in several kinds:
//   TEST_APPLET_GOOD      one applet with a name and icon 101; CPL_DBLCLK
//                         logs; PromptForPasswd starts \Windows\marker.exe
//                         and hands back HKLM\Software\TestApplet "Answer",
//                         or, as "Mode" says: "none" (no string), "garbage"
//                         (memory LocalAlloc did not hand out),
//                         "unterminated" (a string without its end),
//                         "destroy" (destroys the owner window first).
//   TEST_APPLET_NO_ENTRY  no CPlApplet at all
//   TEST_APPLET_NO_INIT   refuses CPL_INIT
//   TEST_APPLET_NONSENSE  claims 1000 applets: the first has no name, the
//                         second no icon, the rest fill in nothing.
#include "cpl.h"
#include "shellapi.h"
#include "windows.h"

namespace {

[[maybe_unused]] void Say(const WCHAR* text) {
    OutputDebugStringW(text);
}

#if defined(TEST_APPLET_GOOD)

// The text of a value of the test key; empty when missing.
void ReadSetting(const WCHAR* name, WCHAR* text, DWORD units) {
    text[0] = 0;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\TestApplet", 0, 0, &key) != ERROR_SUCCESS) {
        return;
    }
    DWORD bytes = units * sizeof(WCHAR);
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &bytes) !=
        ERROR_SUCCESS) {
        text[0] = 0;
    }
    text[units - 1] = 0;
    RegCloseKey(key);
}

WCHAR g_not_local[] = u"4321";

#endif

}  // namespace

#if defined(TEST_APPLET_GOOD)

DEVICE_EXPORT LONG CALLBACK CPlApplet(HWND, UINT message, LPARAM lParam1, LPARAM lParam2) {
    switch (message) {
        case CPL_INIT:
            Say(u"test applet: init");
            return 1;
        case CPL_GETCOUNT:
            return 1;
        case CPL_NEWINQUIRE: {
            auto* info = reinterpret_cast<NEWCPLINFO*>(lParam2);
            info->dwSize = NEWCPLINFO_DEVICE_SIZE;
            info->dwFlags = 0;
            info->lData = 77;
            // Installed as \Windows\testapplet.cpl by the tests.
            HINSTANCE self = GetModuleHandleW(u"testapplet.cpl");
            info->hIcon =
                static_cast<HICON>(LoadImageW(self, MAKEINTRESOURCEW(101), IMAGE_ICON, 32, 32, 0));
            wcscpy(info->szName, u"Test Applet");
            wcscpy(info->szInfo, u"An applet of the shell's tests.");
            return 0;
        }
        case CPL_DBLCLK:
            Say(lParam1 == 0 && lParam2 == 77 ? u"test applet: dblclk 0 77"
                                              : u"test applet: dblclk with wrong arguments");
            return 0;
        case CPL_STOP:
            Say(u"test applet: stop");
            return 0;
        case CPL_EXIT:
            Say(u"test applet: exit");
            return 0;
        default:
            return 0;
    }
}

DEVICE_EXPORT LPWSTR CALLBACK PromptForPasswd(HWND owner) {
    Say(IsWindow(owner) ? u"test applet: asked with a window"
                        : u"test applet: asked without a window");
    WCHAR mode[32];
    ReadSetting(u"Mode", mode, 32);
    if (wcscmp(mode, u"none") == 0) {
        return nullptr;
    }
    if (wcscmp(mode, u"garbage") == 0) {
        return g_not_local;
    }
    if (wcscmp(mode, u"unterminated") == 0) {
        auto* text = static_cast<LPWSTR>(LocalAlloc(LMEM_FIXED, 8));
        for (int i = 0; i < 4; ++i) {
            text[i] = u'x';
        }
        return text;
    }
    if (wcscmp(mode, u"destroy") == 0) {
        DestroyWindow(owner);
    }
    SHELLEXECUTEINFO start{};
    start.cbSize = 60;
    start.lpFile = u"\\Windows\\marker.exe";
    start.nShow = SW_SHOWNORMAL;
    ShellExecuteEx(&start);
    WCHAR answer[64];
    ReadSetting(u"Answer", answer, 64);
    auto* text = static_cast<LPWSTR>(LocalAlloc(LMEM_FIXED, (wcslen(answer) + 1) * sizeof(WCHAR)));
    wcscpy(text, answer);
    return text;
}

#elif defined(TEST_APPLET_NO_ENTRY)

DEVICE_EXPORT LONG CALLBACK NotAnApplet(HWND, UINT, LPARAM, LPARAM) {
    return 1;
}

#elif defined(TEST_APPLET_NO_INIT)

DEVICE_EXPORT LONG CALLBACK CPlApplet(HWND, UINT message, LPARAM, LPARAM) {
    if (message == CPL_INIT) {
        Say(u"refusing applet: init");
    }
    return 0;
}

#elif defined(TEST_APPLET_NONSENSE)

DEVICE_EXPORT LONG CALLBACK CPlApplet(HWND, UINT message, LPARAM lParam1, LPARAM lParam2) {
    switch (message) {
        case CPL_INIT:
            return 1;
        case CPL_GETCOUNT:
            return 1000;
        case CPL_NEWINQUIRE: {
            auto* info = reinterpret_cast<NEWCPLINFO*>(lParam2);
            if (lParam1 == 0) {
                info->dwSize = sizeof(NEWCPLINFO);
            } else if (lParam1 == 1) {
                info->dwSize = sizeof(NEWCPLINFO);
                wcscpy(info->szName, u"No Icon");
            }
            return 0;
        }
        default:
            return 0;
    }
}

#endif
