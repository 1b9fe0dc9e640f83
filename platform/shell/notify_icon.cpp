// Shell_NotifyIcon: the icons of the taskbar's notification area.

#include <algorithm>
#include <mutex>

#include "gdi/gdi.h"
#include "gdi/icon.h"
#include "kernel/current.h"
#include "kernel/machine_core.h"
#include "shell/shell.h"
#include "shell/taskbar.h"
#include "shellapi.h"

namespace {

// The shell keeps its own copy of the icon, as the program may destroy its
// handle right after the call.
std::shared_ptr<const device::Icon> CopyIcon(device::MachineCore& machine, HICON handle) {
    // Holds the GDI lock across the lookup and the copy; an unknown handle gives a null icon.
    device::Gdi& gdi = machine.Part<device::Gdi>();
    std::lock_guard lock(gdi.Mutex());
    const std::shared_ptr<device::Icon> icon = gdi.Objects().Find<device::Icon>(handle);
    return icon ? std::make_shared<const device::Icon>(*icon) : nullptr;
}

}  // namespace

extern "C" {

BOOL WINAPI Shell_NotifyIcon(DWORD dwMessage, PNOTIFYICONDATA lpData) {
    // Fails without a thread context or without data.
    const device::ThreadContext* context = device::EnterKernel();
    if (!context || !lpData) {
        return FALSE;
    }
    device::MachineCore& machine = *context->machine;
    // The TrayIcon is filled before the kernel lock is taken, so CopyIcon's GDI lock is never
    // taken inside it; members whose flag is clear are left as constructed.
    device::TrayIcon icon;
    icon.window = lpData->hWnd;
    icon.id = lpData->uID;
    if (lpData->uFlags & NIF_MESSAGE) {
        icon.callback_message = lpData->uCallbackMessage;
    }
    if (lpData->uFlags & NIF_ICON) {
        icon.icon = CopyIcon(machine, lpData->hIcon);
    }
    if (lpData->uFlags & NIF_TIP) {
        const WCHAR* tip = lpData->szTip;
        // Copies up to the first NUL, bounded by the size of szTip, so an unterminated tip does
        // not read past the array.
        icon.tip.assign(tip, std::find(tip, tip + std::size(lpData->szTip), u'\0'));
    }
    bool done = false;
    {
        std::lock_guard lock(machine.kernel().Mutex());
        device::Shell& shell = machine.Part<device::Shell>();
        // Any other message leaves done false, so the call returns FALSE with no log and no
        // repaint.
        switch (dwMessage) {
            case NIM_ADD:
                done = shell.AddIcon(icon);
                break;
            case NIM_MODIFY:
                done = shell.ModifyIcon(icon, lpData->uFlags);
                break;
            case NIM_DELETE:
                done = shell.DeleteIcon(icon.window, icon.id);
                break;
            default:
                break;
        }
    }
    // Only the three handled messages can set done, so the log picks among their texts.
    if (done) {
        machine.Log((dwMessage == NIM_ADD      ? "notification icon added: "
                     : dwMessage == NIM_MODIFY ? "notification icon changed: "
                                               : "notification icon removed: ") +
                    std::to_string(icon.id));
        // The taskbar is repainted after the kernel lock has been released.
        device::Taskbar::Repaint(machine);
    }
    return done ? TRUE : FALSE;
}

}  // extern "C"
