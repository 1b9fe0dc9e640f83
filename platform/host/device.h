// The one C++ interface through which tests and front ends drive a device:
// its files, programs, clock, status figures, power, reboot and event log.
// Call it from host threads (the test's own thread may also join a process of
// the device as a guest, see Join).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/machine.h"

namespace device {

class WindowSystem;

class Device {
  public:
    // Opens the device in `stateFolder`; a missing or empty folder gives the
    // factory image.
    explicit Device(std::filesystem::path stateFolder, ClockMode clock = ClockMode::Manual);
    // The same, changing the folder only through `files` (a test's faulty
    // twin of the host's calls).
    Device(std::filesystem::path stateFolder, ClockMode clock, HostFiles& files);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    // Ends every process cleanly.
    ~Device();

    Machine& machine() { return machine_; }
    // The registry and the object store, for the host side.
    Registry& registry() { return machine_.registry(); }
    ObjectStore& store() { return machine_.store(); }

    // ---- Files of the object store -------------------------------------------
    // Copies a host file to `devicePath`, making its folders (replacing a
    // file there); false when the host file cannot be read or the path is not
    // a valid store path.
    bool Put(const std::filesystem::path& hostFile, std::u16string_view devicePath);
    // As Put, with the file API's error code: ERROR_DISK_FULL when the file
    // does not fit in the store's room (then nothing of it is left).
    DWORD PutFile(const std::filesystem::path& hostFile, std::u16string_view devicePath);
    // The content of a device file; empty when it does not exist.
    std::optional<std::string> Get(std::u16string_view devicePath) const;

    // ---- Processes -------------------------------------------------------------
    // Starts the program at `devicePath`; its process id, or empty when it
    // cannot start (the event log says why).
    std::optional<DWORD> Start(std::u16string_view devicePath,
                               std::u16string_view commandLine = u"");
    bool IsRunning(DWORD processId);
    // Hands the device a cabinet from the host, as a file dropped on its
    // window: it is copied to \My Documents under its own name and the
    // device's installer opens it (the installer's process id; empty when
    // the file could not be copied, `copyError` then says why). Run the
    // device afterwards: the installer may ask or tell things in message
    // boxes.
    std::optional<DWORD> InstallCabinet(const std::filesystem::path& hostCabinet,
                                        DWORD* copyError = nullptr);
    // Starts the removal of the installed package `name`, as Remove
    // Programs does (its process id).
    std::optional<DWORD> Uninstall(std::u16string_view name);
    // Joins the calling thread to a new process of the device until the
    // result is destroyed (on this thread, before the device): the thread then
    // calls the API as that process. With `loadModule`, the module at
    // `path` is loaded (not run) so that its resources are at hand. Null when
    // the thread already belongs to a device or the module does not load.
    std::unique_ptr<GuestBinding> Join(std::u16string_view path = u"\\Windows\\guest.exe",
                                       bool loadModule = false);

    // ---- Time ------------------------------------------------------------------
    // Runs until no device thread runs and nothing is due; false when that
    // does not happen within a few seconds of host time.
    bool RunUntilIdle();
    // Manual clock: moves time forward by `ms`, waking every sleeper and timer
    // due on the way in order.
    bool Advance(uint64_t ms);
    bool AdvanceToNextWakeup();
    uint64_t Now() const;
    SYSTEMTIME LocalTime();
    bool SetLocalTime(const SYSTEMTIME& time);

    // ---- Status figures ----------------------------------------------------------
    void SetPower(const SYSTEM_POWER_STATUS_EX& power);
    void SetMemory(const MEMORYSTATUS& memory);
    void SetStore(const STORE_INFORMATION& store);

    // ---- Power, reboot, password -------------------------------------------------
    bool PoweredOn();
    void PowerOn();
    // The power button: switches the device off (no device thread runs, pen
    // and keys are ignored, the tick count stops while the local time goes
    // on), or on again.
    void PowerButton();
    // Reboots as a program would (clean restores the factory image) and runs
    // until the device is up again.
    bool Reboot(bool clean);
    bool HasPassword();
    bool PasswordActive();
    // The device password as the host sets it, needing no old password:
    // `password` replaces any (empty clears it); with `active` it is asked
    // for at power-on. False when the store cannot be written.
    bool SetPassword(std::u16string_view password, bool active);
    bool SetPasswordActive(bool active);

    // ---- Windows and input ---------------------------------------------------------
    // The window system: pen and key input (PenDown/PenMove/PenUp, KeyDown/KeyUp
    // at screen coordinates), open message boxes and their buttons, windows.
    // Run the device until idle after giving input.
    WindowSystem& windows();
    // Text from the host's keyboard: each character reaches the focus window
    // as WM_KEYDOWN, WM_CHAR (through TranslateMessage) and WM_KEYUP.
    void Type(std::u16string_view text);

    // ---- Event log ---------------------------------------------------------------
    std::vector<LogLine> Log() const;
    bool LogContains(std::string_view text) const;

  private:
    Machine machine_;
};

}  // namespace device
