// Shows one message box whose style is the command line (a decimal number)
// and logs the button that answered it.

#include "debug_line.h"
#include "windows.h"

extern "C" int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
    UINT style = 0;
    for (const WCHAR* c = commandLine; *c >= u'0' && *c <= u'9'; ++c) {
        style = style * 10 + static_cast<UINT>(*c - u'0');
    }
    const int answer =
        MessageBoxW(nullptr, u"The package needs 120 KB.\nInstall it now?", u"Install", style);
    DebugLine(u"msgbox: answered ").Number(static_cast<unsigned>(answer)).Send();
    return 0;
}
