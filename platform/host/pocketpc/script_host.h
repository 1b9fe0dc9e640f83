// The device as a script sees it. The script runner drives only this
// interface, so it runs as well against the real device as against a fake.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/device_terms.h"
#include "status.h"

namespace pocketpc {

enum class PenAction { Down, Move, Up };
enum class WindowState { Absent, Hidden, Visible };

struct LocalTime {
    int year, month, day, hour, minute, second;
};

// The screen: rows top to bottom, pixels 0x00RRGGBB.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Registry keys are written "HKCU\path" or "HKLM\path"; device paths with
// backslashes ("\Windows\x.exe"); text is UTF-8.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;

    // Closes the device in use, if any, and opens the one living in
    // `folder`, making a factory device there when the folder is missing.
    virtual Status Open(const std::filesystem::path& folder) = 0;
    // Restores the factory image (a clean boot).
    virtual Status Clean() = 0;
    virtual Status SetClock(const LocalTime& time) = 0;

    // Starts the program (or opens the shortcut) at `devicePath` with
    // `arguments` as its command line.
    virtual Status Run(const std::string& devicePath, const std::string& arguments) = 0;
    virtual Status Pen(PenAction action, int x, int y) = 0;
    // Presses and releases a hardware button.
    virtual Status Press(device::HardwareButton button) = 0;
    // Types `text` (UTF-8) into the focus window, as the host's keyboard would.
    virtual Status Type(const std::string& text) = 0;
    // Presses the power button: off, or on again.
    virtual Status Power() = 0;
    // Warm-boots the device and runs it until it is up again.
    virtual Status Reboot() = 0;
    // Saves the whole device as the named snapshot (`save`), or restores it
    // and reboots into it (`restore`); see host_folders.h for where.
    virtual Status Snapshot(const std::string& action, const std::string& name) = 0;
    // The device password as another program would set it: "set" TEXT
    // (replacing any password and switching it on, PowrPass 1), "clear",
    // "on", "off".
    virtual Status Password(const std::string& action, const std::string& text) = 0;
    // Moves the clock on by `milliseconds`, running the device until idle at
    // every wake-up on the way.
    virtual Status Advance(int64_t milliseconds) = 0;
    virtual Status RunUntilIdle() = 0;

    virtual Status Put(const std::filesystem::path& hostFile, const std::string& devicePath) = 0;
    // Hands the device a cabinet, as a file dropped on its window: the
    // device's installer opens it.
    virtual Status InstallCabinet(const std::filesystem::path& hostFile) = 0;
    // Removes an installed package, as Remove Programs does.
    virtual Status Uninstall(const std::string& package) = 0;
    virtual Status Get(const std::string& devicePath, const std::filesystem::path& hostFile) = 0;
    virtual bool FileExists(const std::string& devicePath) = 0;

    // Registry values as the device stores them (device::RegistryValue: the
    // name, the type number and the raw bytes; text is UTF-16LE with its
    // terminating zero).
    virtual Status SetValue(const std::string& key, const device::RegistryValue& value) = 0;
    virtual Status DeleteValue(const std::string& key, const std::string& name) = 0;
    virtual std::optional<device::RegistryValue> QueryValue(const std::string& key,
                                                            const std::string& name) = 0;
    // The values of `key` in the device's order; nothing if the key is missing.
    virtual std::optional<std::vector<device::RegistryValue>> ListValues(
        const std::string& key) = 0;

    virtual Screenshot Capture() = 0;
    // An empty class or title matches any.
    virtual WindowState FindWindow(const std::string& className, const std::string& title) = 0;
    // Presses a button (IDOK, IDYES, IDNO) on the foremost open message box.
    virtual Status AnswerMessageBox(int button) = 0;
    virtual std::vector<std::string> EventLog() = 0;
};

}  // namespace pocketpc
