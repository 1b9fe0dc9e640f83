/*
 * Keeps the shell's bookkeeping for one device: the single holders of the GAPI display and input,
 * each window's full-screen wishes that decide which taskbar parts show, and the notification
 * icons keyed by window and id. Each table is a plain vector searched linearly, and ForgetWindow
 * ties a window's wishes and icons to its lifetime.
 */
#include "shell/shell.h"

#include <algorithm>

#include "aygshell.h"
#include "shellapi.h"

namespace device {

// A new holder takes over when none is recorded, when it already is the holder (which also
// replaces the window), or when the caller reports that the recorded one has ended.
bool Shell::OpenDisplay(HWND window, DWORD process, bool holderAlive) {
    if (displayProcess_ != 0 && displayProcess_ != process && holderAlive) {
        return false;
    }
    displayProcess_ = process;
    displayWindow_ = window;
    return true;
}

// Only the holder can release; a call from any other process changes nothing and returns false.
bool Shell::CloseDisplay(DWORD process) {
    if (displayProcess_ != process) {
        return false;
    }
    displayProcess_ = 0;
    displayWindow_ = nullptr;
    return true;
}

bool Shell::OpenInput(DWORD process, bool holderAlive) {
    if (inputProcess_ != 0 && inputProcess_ != process && holderAlive) {
        return false;
    }
    inputProcess_ = process;
    return true;
}

bool Shell::CloseInput(DWORD process) {
    if (inputProcess_ != process) {
        return false;
    }
    inputProcess_ = 0;
    return true;
}

bool Shell::SetFullScreen(HWND window, DWORD flags) {
    // A window seen for the first time starts from the default parts, all shown, and keeps its
    // entry until ForgetWindow. A first call whose flags change nothing still adds the entry but
    // returns false.
    auto wish = std::ranges::find(wishes_, window, &FullScreenWish::window);
    if (wish == wishes_.end()) {
        wishes_.push_back({window, {}});
        wish = wishes_.end() - 1;
    }
    TaskbarParts& parts = wish->parts;
    const TaskbarParts before = parts;
    // A flag and its opposite together: showing wins, so a confused caller
    // cannot leave the device without its taskbar.
    if (flags & SHFS_HIDETASKBAR) {
        parts.taskbar = false;
    }
    if (flags & SHFS_SHOWTASKBAR) {
        parts.taskbar = true;
    }
    if (flags & SHFS_HIDESIPBUTTON) {
        parts.sip_button = false;
    }
    if (flags & SHFS_SHOWSIPBUTTON) {
        parts.sip_button = true;
    }
    if (flags & SHFS_HIDESTARTICON) {
        parts.start_icon = false;
    }
    if (flags & SHFS_SHOWSTARTICON) {
        parts.start_icon = true;
    }
    return parts != before;
}

TaskbarParts Shell::PartsFor(HWND foreground) const {
    const auto wish = std::ranges::find(wishes_, foreground, &FullScreenWish::window);
    return wish == wishes_.end() ? TaskbarParts{} : wish->parts;
}

bool Shell::ForgetWindow(HWND window) {
    // Wishes are removed too, but the result reports removed icons only.
    std::erase_if(wishes_, [window](const FullScreenWish& wish) { return wish.window == window; });
    return std::erase_if(icons_,
                         [window](const TrayIcon& icon) { return icon.window == window; }) != 0;
}

// Not a count of real minutes: every month is given 31 days and every year 12 of those months, so
// the values only order minutes and differences across days are not elapsed time. For 5 March 2024
// 10:07, day = (2024*12+3)*31+5 = 753026, and the result is (753026*24+10)*60+7 = 1084358047.
uint64_t Shell::MinuteOf(const SYSTEMTIME& time) {
    const uint64_t day = (static_cast<uint64_t>(time.wYear) * 12 + time.wMonth) * 31 + time.wDay;
    return (day * 24 + time.wHour) * 60 + time.wMinute;
}

std::vector<TrayIcon>::iterator Shell::FindIcon(HWND window, UINT id) {
    return std::ranges::find_if(
        icons_, [&](const TrayIcon& icon) { return icon.window == window && icon.id == id; });
}

bool Shell::AddIcon(const TrayIcon& icon) {
    if (FindIcon(icon.window, icon.id) != icons_.end()) {
        return false;
    }
    icons_.push_back(icon);
    return true;
}

bool Shell::ModifyIcon(const TrayIcon& icon, UINT flags) {
    const auto found = FindIcon(icon.window, icon.id);
    if (found == icons_.end()) {
        return false;
    }
    // Only the fields named by the flags are copied; window and id form the key and never change.
    if (flags & NIF_MESSAGE) {
        found->callback_message = icon.callback_message;
    }
    if (flags & NIF_ICON) {
        found->icon = icon.icon;
    }
    if (flags & NIF_TIP) {
        found->tip = icon.tip;
    }
    return true;
}

bool Shell::DeleteIcon(HWND window, UINT id) {
    const auto found = FindIcon(window, id);
    if (found == icons_.end()) {
        return false;
    }
    icons_.erase(found);
    return true;
}

}  // namespace device
