#include "InkLogin/LockWatcher.h"

#include "InkLogin/LockDialog.h"
#include "InkLogin/LockStateStore.h"
#include "InkLogin/LoginMessages.h"

namespace {

constexpr DWORD kCheckInterval = 60000;

}  // namespace

// The lock lasts its minutes of the device's running time, not until a
// moment of its clock: a clock set forward, or put back by a restart, neither
// ends it nor makes it endless. The minutes left are stored at every check,
// so that a restart goes on from there.
DWORD WINAPI LockWatcher(LPVOID parameter) {
    const LockDialog* dialog = static_cast<const LockDialog*>(parameter);
    const DWORD minutes = dialog->Duration();
    const HWND mainWindow = dialog->MainWindow();
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD ran = (GetTickCount() - start) / kCheckInterval;
        const DWORD left = ran < minutes ? minutes - ran : 0;
        WriteLockMinutesLeft(left);
        if (left == 0) {
            break;
        }
        Sleep(kCheckInterval);
    }
    PostMessageW(mainWindow, MSG_UNLOCK, 0, 0);
    return 0;
}
