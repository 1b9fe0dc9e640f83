// A test program that plays the platform's part toward the password applet:
// it loads \Windows\Inkseal.cpl and calls it as the command line says,
// writing what it gets back to the debug output ("applet: ...").
#include <string.h>
#include <windows.h>

#include "cpl.h"

namespace {

// The applet's entry point, set once in WinMain before any command runs; every Call goes through
// it, so nothing may call Call before that lookup succeeds.
APPLET_PROC g_applet = nullptr;

// Formats into a 480-unit buffer and then prefixes "applet: " into a 512-unit line, which leaves
// room for the full text plus the eight-unit prefix; the tests match these lines with Said, which
// adds the same prefix.
void Say(LPCWSTR format, ...) {
    WCHAR line[512];
    WCHAR text[480];
    va_list args;
    va_start(args, format);
    vswprintf(text, 480, format, args);
    va_end(args);
    swprintf(line, u"applet: %s", text);
    OutputDebugStringW(line);
}

// Sends the message with a null window handle and logs the name and the result as an int, for
// example "CPL_INIT 1".
void Call(LPCWSTR name, UINT message, LPARAM first, LPARAM second) {
    Say(u"%s %d", name, static_cast<int>(g_applet(nullptr, message, first, second)));
}

void Messages() {
    Call(u"CPL_INIT", CPL_INIT, 0, 0);
    Call(u"CPL_GETCOUNT", CPL_GETCOUNT, 0, 0);
    Call(u"CPL_INQUIRE", CPL_INQUIRE, 0, 0);
    Call(u"CPL_SELECT", CPL_SELECT, 0, 0);
    Call(u"CPL_DBLCLK(1)", CPL_DBLCLK, 1, 0);
    Call(u"CPL_STARTWPARMS(1)", CPL_STARTWPARMS, 1, 0);
    Call(u"CPL_STOP", CPL_STOP, 0, 0);
    Call(u"CPL_EXIT", CPL_EXIT, 0, 0);
    // A message number outside the ones above; the tests expect 0 back for it.
    Call(u"other", 55, 0, 0);

    NEWCPLINFO info;
    // The 0x11 fill lets the next line tell whether the applet wrote anything for applet 1: only
    // if dwSize and szName[0] still hold the fill does it log "untouched 1".
    memset(&info, 0x11, sizeof(info));
    Call(u"CPL_NEWINQUIRE(1)", CPL_NEWINQUIRE, 1, reinterpret_cast<LPARAM>(&info));
    Say(u"untouched %d", info.dwSize == 0x11111111 && info.szName[0] == 0x1111 ? 1 : 0);
    // Help file, help context and data are set before the inquiry for applet 0, so the log shows
    // whether the applet leaves them as passed (the tests expect help 7, data 9, helpfile "h").
    info.szHelpFile[0] = u'h';
    info.szHelpFile[1] = 0;
    info.dwHelpContext = 7;
    info.lData = 9;
    Call(u"CPL_NEWINQUIRE(0)", CPL_NEWINQUIRE, 0, reinterpret_cast<LPARAM>(&info));
    Say(u"size %d flags %d help %d data %d icon %d", static_cast<int>(info.dwSize),
        static_cast<int>(info.dwFlags), static_cast<int>(info.dwHelpContext),
        static_cast<int>(info.lData), info.hIcon != nullptr ? 1 : 0);
    Say(u"name \"%s\" info \"%s\" helpfile \"%s\"", info.szName, info.szInfo, info.szHelpFile);
    // The icon handed back is the driver's to destroy.
    if (info.hIcon != nullptr) {
        DestroyIcon(info.hIcon);
    }

    WCHAR id[32];
    // The 0x22 fill holds no zero unit, so the id read back ends only at a terminator the applet
    // wrote.
    memset(id, 0x22, sizeof(id));
    Call(u"CPL_IDNAME", CPL_IDNAME, 0, reinterpret_cast<LPARAM>(id));
    Say(u"idname \"%s\"", id);
}

// A window of the platform's to own the prompt.
HWND PromptOwner() {
    WNDCLASSW owner = {};
    owner.lpfnWndProc = DefWindowProcW;
    owner.lpszClassName = u"Prompt Owner";
    RegisterClassW(&owner);
    // A visible 240 by 320 window; after the prompt returns, the log says whether it is still a
    // window ("owner alive"), since the owner stays the caller's to destroy.
    return CreateWindowExW(0, u"Prompt Owner", u"Prompt Owner", WS_VISIBLE, 0, 0, 240, 320, nullptr,
                           nullptr, nullptr, nullptr);
}

void Prompt(HMODULE library) {
    auto prompt =
        reinterpret_cast<PROMPT_FOR_PASSWD_PROC>(GetProcAddress(library, u"PromptForPasswd"));
    HWND owner = PromptOwner();
    // A non-null result is a LocalAlloc buffer that this driver frees; null means no password was
    // handed over.
    LPWSTR password = prompt(owner);
    if (password == nullptr) {
        Say(u"prompt none");
    } else {
        Say(u"prompt \"%s\", owner %s", password, IsWindow(owner) ? u"alive" : u"destroyed");
        LocalFree(password);
    }
    DestroyWindow(owner);
}

// A launch in progress elsewhere: its marker window is up.
void OpenDuringLaunch() {
    WNDCLASSW marker = {};
    marker.lpfnWndProc = DefWindowProcW;
    marker.lpszClassName = u"CPL_Inkseal";
    RegisterClassW(&marker);
    // A window of the class the tests look for as the applet's launch marker, standing in for a
    // launch already running.
    HWND other = CreateWindowExW(0, u"CPL_Inkseal", u"", WS_VISIBLE, 0, 0, 0, 0, nullptr, nullptr,
                                 nullptr, nullptr);
    HWND front = PromptOwner();
    // Another window is put in front first, so "marker in front 1" can only come from the
    // double-click bringing the marker forward.
    SetForegroundWindow(front);
    Call(u"CPL_DBLCLK(0)", CPL_DBLCLK, 0, 0);
    Say(u"marker in front %d", GetForegroundWindow() == other ? 1 : 0);
    DestroyWindow(front);
    DestroyWindow(other);
}

}  // namespace

extern "C" int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR command, int) {
    HMODULE library = LoadLibraryW(u"\\Windows\\Inkseal.cpl");
    g_applet = reinterpret_cast<APPLET_PROC>(GetProcAddress(library, u"CPlApplet"));
    // A missing library or export logs "no applet" and ends with exit code 1.
    if (g_applet == nullptr) {
        Say(u"no applet");
        return 1;
    }
    if (wcscmp(command, u"messages") == 0) {
        Messages();
    } else if (wcscmp(command, u"open") == 0) {
        // Two opens in a row: the foreign-password test expects one message box from each.
        Call(u"CPL_DBLCLK(0)", CPL_DBLCLK, 0, 0);
        Call(u"CPL_DBLCLK(0)", CPL_DBLCLK, 0, 0);
    } else if (wcscmp(command, u"start") == 0) {
        Call(u"CPL_STARTWPARMS(0)", CPL_STARTWPARMS, 0, 0);
    } else if (wcscmp(command, u"prompt") == 0) {
        Prompt(library);
    } else if (wcscmp(command, u"open-during-launch") == 0) {
        OpenDuringLaunch();
    }
    FreeLibrary(library);
    return 0;
}
