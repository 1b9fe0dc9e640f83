// Opens the file its command line names with ShellExecuteEx, after asking
// SHGetFileInfo whether it exists, and logs both answers.

#include "aygshell.h"
#include "debug_line.h"
#include "shellapi.h"
#include "windows.h"

extern "C" int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
    SHFILEINFO info = {};
    const DWORD_PTR exists = SHGetFileInfo(commandLine, 0, &info, sizeof info,
                                           SHGFI_SYSICONINDEX | SHGFI_ICON | SHGFI_SMALLICON);
    DebugLine(exists ? u"launch: exists " : u"launch: missing ").Add(commandLine).Send();

    SHELLEXECUTEINFO execute = {};
    execute.cbSize = 60;
    execute.lpFile = commandLine;
    execute.nShow = SW_SHOWNORMAL;
    if (ShellExecuteEx(&execute)) {
        DebugLine(u"launch: started").Send();
        return 0;
    }
    DebugLine(u"launch: failed with ").Number(GetLastError()).Send();
    return 1;
}
