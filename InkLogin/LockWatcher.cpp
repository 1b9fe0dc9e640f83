#include "InkLogin/LockWatcher.h"

#include "InkLogin/LockDialog.h"
#include "InkLogin/LoginMessages.h"

namespace {

constexpr DWORD kCheckInterval = 60000;

}  // namespace

DWORD WINAPI LockWatcher(LPVOID parameter) {
    const LockDialog* dialog = static_cast<const LockDialog*>(parameter);
    const LockEnd& end = dialog->End();
    const DWORD endKey = LockKey(end.year, end.month, end.day, end.hour, end.minute);
    const HWND mainWindow = dialog->MainWindow();
    for (;;) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        if (LockKey(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute) >= endKey) {
            break;
        }
        Sleep(kCheckInterval);
    }
    PostMessageW(mainWindow, MSG_UNLOCK, 0, 0);
    return 0;
}
