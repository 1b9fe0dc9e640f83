// The shell's state on one device: who holds the display and the hardware
// buttons (GAPI), which windows asked for the full screen, and the icons of
// the notification area. Every member requires the kernel lock.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/civil_time.h"

#include "winbase.h"
#include "windef.h"

namespace device {

struct Icon;

// What the host asks of the shell's own thread.
enum class ShellRequest {
    StartMenu,  // the start icon was tapped
    PowerOn,    // the device was switched on
    Boot,       // the device has booted
    Reopened,   // the device was opened from its state folder still locked
};

struct TrayIcon {
    HWND window = nullptr;
    UINT id = 0;
    UINT callback_message = 0;
    // The shell's own copy of the icon the program gave; null for none.
    std::shared_ptr<const Icon> icon;
    std::u16string tip;
};

// What of the taskbar strip is shown.
struct TaskbarParts {
    bool taskbar = true;
    bool sip_button = true;
    bool start_icon = true;
    bool operator==(const TaskbarParts&) const = default;
};

class Shell {
  public:
    // GAPI. The display and the input each have at most one holder; a
    // process that ended is no holder any more (the caller passes whether
    // the recorded one still lives).
    bool OpenDisplay(HWND window, DWORD process, bool holderAlive);
    bool CloseDisplay(DWORD process);
    bool OpenInput(DWORD process, bool holderAlive);
    bool CloseInput(DWORD process);
    DWORD InputHolder() const { return inputProcess_; }
    DWORD DisplayHolder() const { return displayProcess_; }
    HWND DisplayWindow() const { return displayWindow_; }

    // Records the full-screen flags (SHFS_*) `window` asked for; the strip
    // follows the foreground window's wishes. Returns whether that window's
    // wishes changed.
    bool SetFullScreen(HWND window, DWORD flags);
    TaskbarParts PartsFor(HWND foreground) const;
    // The window has gone: its wishes and its notification icons go with
    // it. Returns whether an icon went.
    bool ForgetWindow(HWND window);

    // The minute (of local time, as MinuteOf counts) the taskbar clock was
    // last brought up to date for.
    uint64_t ClockMinute() const { return clockMinute_; }
    void SetClockMinute(uint64_t minute) { clockMinute_ = minute; }
    static uint64_t MinuteOf(const SYSTEMTIME& time);

    // Shell_NotifyIcon: false for adding an icon that exists, or changing or
    // removing one that does not.
    bool AddIcon(const TrayIcon& icon);
    bool ModifyIcon(const TrayIcon& icon, UINT flags);
    bool DeleteIcon(HWND window, UINT id);
    const std::vector<TrayIcon>& Icons() const { return icons_; }

    // The shell's own process and its message window (null until the
    // process has made it), and the requests waiting for it.
    DWORD ShellProcess() const { return shellProcess_; }
    HWND ShellWindow() const { return shellWindow_; }
    // Whoever gets true starts the shell's process (none runs and no one
    // else is starting it), then tells ShellStarted its id (0: it failed).
    bool BeginShellStart(bool running) {
        if (running || shellStarting_) {
            return false;
        }
        shellStarting_ = true;
        shellProcess_ = 0;
        shellWindow_ = nullptr;
        return true;
    }
    void ShellStarted(DWORD process) {
        shellStarting_ = false;
        shellProcess_ = process;
    }
    // The shell's thread, once its window is there.
    void SetShellWindow(DWORD process, HWND window) {
        shellProcess_ = process;
        shellWindow_ = window;
    }
    void Queue(ShellRequest request) { requests_.push_back(request); }
    std::vector<ShellRequest> TakeRequests() { return std::exchange(requests_, {}); }

    // The local time of the last pen or key input, for the power-on prompt's
    // "unused for" test.
    void NoteUse(LocalMillis now) { lastUse_ = now; }
    std::optional<LocalMillis> LastUse() const { return lastUse_; }

  private:
    struct FullScreenWish {
        HWND window;
        TaskbarParts parts;
    };
    std::vector<TrayIcon>::iterator FindIcon(HWND window, UINT id);

    DWORD displayProcess_ = 0;
    HWND displayWindow_ = nullptr;
    DWORD inputProcess_ = 0;
    std::vector<FullScreenWish> wishes_;
    std::vector<TrayIcon> icons_;
    uint64_t clockMinute_ = 0;
    DWORD shellProcess_ = 0;
    HWND shellWindow_ = nullptr;
    bool shellStarting_ = false;
    std::vector<ShellRequest> requests_;
    std::optional<LocalMillis> lastUse_;
};

}  // namespace device
