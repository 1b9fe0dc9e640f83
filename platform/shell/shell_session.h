// The shell's own thread: the process \Windows\shell32.exe that the device
// starts when the shell first needs a window, with one message loop that
// owns the shell's screens and calls the libraries the shell drives. The
// host hands it requests (the start icon, power-on, boot) through Request.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "shell/shell.h"
#include "shell/shell_window.h"
#include "windows.h"

namespace device {

class MachineCore;

class ShellSession {
  public:
    ShellSession(MachineCore& machine, HINSTANCE instance);
    ShellSession(const ShellSession&) = delete;
    ShellSession& operator=(const ShellSession&) = delete;
    ~ShellSession();

    // Hands `request` to the shell's thread, starting the shell's process if
    // it does not run. Must be called without the kernel lock.
    static void Request(MachineCore& machine, ShellRequest request);
    // Has power-on, boot and input reach the shell. Called once, by the
    // machine, before any device thread runs.
    static void Install(MachineCore& machine);

    MachineCore& machine() { return machine_; }
    HINSTANCE Instance() const { return instance_; }
    // The hidden window the host's requests arrive at; also the owner the
    // shell lends to the libraries it calls.
    HWND MessageWindow() const { return messageWindow_; }

    // Opens a screen of type `Screen` unless one is open already, in which
    // case that one comes to the front. Null when it cannot be made.
    template <class Screen, class... Arguments>
    Screen* Open(Arguments&&... arguments) {
        if (Screen* open = Find<Screen>()) {
            SetForegroundWindow(open->Window());
            return open;
        }
        auto screen = std::make_unique<Screen>(*this, std::forward<Arguments>(arguments)...);
        if (!screen->Show()) {
            return nullptr;
        }
        screens_.push_back(std::move(screen));
        return static_cast<Screen*>(screens_.back().get());
    }
    template <class Screen>
    Screen* Find() const {
        for (const auto& screen : screens_) {
            if (auto* found = dynamic_cast<Screen*>(screen.get()); found && found->IsOpen()) {
                return found;
            }
        }
        return nullptr;
    }

    // A screen's window went: the object is dropped once its procedure has
    // returned.
    void ScreenClosed();
    // The Start menu's entry, the Settings window.
    void OpenSettings();

  private:
    static DWORD Main(MachineCore& machine);
    static LRESULT CALLBACK MessageProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam);
    bool Start();
    void HandleRequests();
    void DropClosedScreens();
    void ToggleStartMenu();
    // Power-on and boot: the password prompt when it is due.
    void SwitchedOn(bool boot);
    void RunStartUp();

    MachineCore& machine_;
    HINSTANCE instance_;
    HWND messageWindow_ = nullptr;
    std::vector<std::unique_ptr<ShellWindow>> screens_;
};

}  // namespace device
