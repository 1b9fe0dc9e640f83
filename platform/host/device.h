// The one C++ interface through which tests and front ends drive a device:
// its files, programs, clock, status figures, power, reboot, screen, input,
// windows, sounds, registry and event log. Everything it hands out is a
// value; nothing of the device's insides leaves it (the device's own unit
// tests reach those through device_internals.h). Call it from host threads
// (the test's own thread may also join a process of the device as a guest,
// see Join).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/device_terms.h"
#include "machine/machine.h"

namespace device {

class Device {
  public:
    // Opens the device in `state_folder`; a missing or empty folder gives the
    // factory image.
    explicit Device(std::filesystem::path stateFolder, ClockMode clock = ClockMode::Manual);
    // The same, changing the folder only through `files` (a test's faulty
    // twin of the host's calls).
    Device(std::filesystem::path stateFolder, ClockMode clock, HostFiles& files);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    // Ends every process cleanly.
    ~Device();

    // Makes `folder` and its object store where they are missing: empty
    // when the device can live there, else why not (a link, a file).
    static std::string PrepareStateFolder(const std::filesystem::path& folder);
    // The host folder the device reads its typefaces from, besides its state
    // folder.
    static std::filesystem::path FontFolder();
    // How long RunUntilIdle waits for the device to come to rest.
    static constexpr std::chrono::seconds kIdleLimit = Kernel::kIdleLimit;

    // ---- Files of the object store -------------------------------------------
    // Copies a host file to `device_path`, making its folders (replacing a
    // file there); false when the host file cannot be read or the path is not
    // a valid store path.
    bool Put(const std::filesystem::path& hostFile, std::u16string_view devicePath);
    // As Put, with the file API's error code: ERROR_DISK_FULL when the file
    // does not fit in the store's room (then nothing of it is left).
    DWORD PutFile(const std::filesystem::path& hostFile, std::u16string_view devicePath);
    // The content of a device file; empty when it does not exist.
    std::optional<std::string> Get(std::u16string_view devicePath) const;
    // `bytes` as the device file at `devicePath`, whole or not at all (as
    // PutFile).
    DWORD PutData(std::string_view bytes, std::u16string_view devicePath);
    bool FileExists(std::u16string_view devicePath) const;
    // The host file behind a device path of the store (which need not
    // exist), and the registry's hive file: for a test that damages them
    // on the host. Empty for a path that is malformed or leaves the store.
    std::optional<std::filesystem::path> HostFile(std::u16string_view devicePath) const;
    std::filesystem::path HiveFile();
    // The store's error code (ERROR_FILE_NOT_FOUND ...).
    DWORD Delete(std::u16string_view devicePath);
    StoreSpace Space() const;
    // A file the user dropped on the device, named `name` (no folders),
    // holding `bytes`: it is copied to \My Documents, as the platform's
    // desktop sync does, and a cabinet (.cab) is handed to the installer.
    // The event log says which. While the device is locked nothing is
    // copied: the drop is refused (ERROR_ACCESS_DENIED) with a line saying
    // why.
    DroppedFile Drop(std::string_view name, std::string_view bytes);

    // ---- Processes -------------------------------------------------------------
    // Starts the program at `device_path`; its process id, or empty when it
    // cannot start (the event log says why).
    std::optional<DWORD> Start(std::u16string_view devicePath,
                               std::u16string_view commandLine = u"");
    bool IsRunning(DWORD processId);
    // Opens `file` as the shell does: a program, a shortcut (followed to its
    // target) or a cabinet (installed), with `parameters` after the target's
    // own arguments.
    Launched Launch(std::u16string_view file, std::u16string_view parameters = u"");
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
    // The store's capacity (32 MB on a new device). Its free figure is never
    // set: it is what the store's files leave of the capacity.
    void SetStoreCapacity(uint64_t bytes);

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
    // Why the device takes nothing from outside (drops, installs, files the
    // front ends put): its power-on password is due and not given, the
    // programs its prompt's redirect started still run, or it cannot
    // verify its password. Empty while it is open.
    std::string LockedReason();
    // The device password as the host sets it, needing no old password:
    // `password` replaces any (empty clears it); with `active` it is asked
    // for at power-on. False when the store cannot be written.
    bool SetPassword(std::u16string_view password, bool active);
    bool SetPasswordActive(bool active);

    // ---- Input ----------------------------------------------------------------------
    // Run the device until idle after giving input. While the device is off
    // it takes none.
    // The pen at screen coordinates; `tick` is when the pen did it on the
    // device's clock (now when none).
    void PenDown(LONG x, LONG y, std::optional<uint32_t> tick = std::nullopt);
    void PenMove(LONG x, LONG y, std::optional<uint32_t> tick = std::nullopt);
    void PenUp(LONG x, LONG y, std::optional<uint32_t> tick = std::nullopt);
    // Keys (VK_ codes), to the focus window of the foreground thread.
    void KeyDown(UINT virtualKey);
    void KeyUp(UINT virtualKey);
    // Text from the host's keyboard: each character reaches the focus window
    // as WM_KEYDOWN, WM_CHAR (through TranslateMessage) and WM_KEYUP.
    void Type(std::u16string_view text);
    // A hardware button: to the program holding the buttons (GAPI) as keys,
    // else the command the shell stores for it, else keys to the foreground
    // window. ButtonUp follows every ButtonDown.
    void ButtonDown(HardwareButton button);
    void ButtonUp(HardwareButton button);
    // Down, run until idle, up, run until idle; false when the device did
    // not come to rest.
    bool PressButton(HardwareButton button);

    // ---- Screen -----------------------------------------------------------------------
    // The screen, 240 x 320 pixels (0x00RRGGBB, rows top to bottom).
    Surface CaptureScreen(ScreenView view = ScreenView::Shown);
    // One pixel of the screen as shown, as a COLORREF.
    COLORREF ScreenColor(int x, int y);
    // Repaints the taskbar's clock when the local time has reached another
    // minute since it was painted: a host calls it before it looks at the
    // screen, so the clock needs no wake-up of its own.
    void RefreshClock();
    // Drawing objects the device holds (its own stock objects included).
    size_t DrawingObjects();

    // ---- Windows and message boxes ---------------------------------------------------
    // A top-level window; a null class or title matches any.
    HWND FindWindow(LPCWSTR className, LPCWSTR title);
    bool IsWindowVisible(HWND window);
    HWND ForegroundWindow();
    HWND FocusWindow();
    // Front first, hidden ones too.
    std::vector<HWND> TopLevelWindows();
    std::optional<RECT> WindowRect(HWND window);  // screen coordinates
    std::optional<LONG_PTR> WindowLong(HWND window, int index);
    std::optional<std::u16string> WindowText(HWND window);
    bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The open message boxes, foremost last.
    std::vector<ShownMessageBox> MessageBoxes();
    // Presses `button` (IDOK, IDYES ...) on the message box `box`; false when
    // it has no such button or is gone.
    bool AnswerMessageBox(HWND box, int button);

    // ---- Sounds and the host's wake-up -------------------------------------------------
    // The device paths of the sounds played since the last call, oldest
    // first (the newest kSoundBacklog when nobody took them).
    std::vector<std::u16string> TakeSounds();
    static constexpr size_t kSoundBacklog = 64;
    // Called, on any thread and without the device's locks, after every
    // sound and every line of the event log: it must only wake its host,
    // never call the device. Null stops it; once this returns, the listener
    // it replaced is not running and will not be called again.
    void SetChangeListener(std::function<void()> listener);

    // ---- Registry ---------------------------------------------------------------------
    // `key` is a path below `root` (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE),
    // its parts separated by backslashes; results are the registry API's.
    std::optional<RegistryValue> QueryValue(HKEY root, std::u16string_view key,
                                            std::u16string_view name);
    // Makes the missing keys on the way.
    LONG SetValue(HKEY root, std::u16string_view key, const RegistryValue& value);
    LONG DeleteValue(HKEY root, std::u16string_view key, std::u16string_view name);
    // The key and everything below it.
    LONG DeleteKey(HKEY root, std::u16string_view key);
    bool KeyExists(HKEY root, std::u16string_view key);
    // The key's values in the device's order; nothing when it is missing.
    std::optional<std::vector<RegistryValue>> Values(HKEY root, std::u16string_view key);
    // The hive's capacity (kRegistryCapacity) and what a change may still add
    // to its file.
    StoreSpace RegistrySpace() const;

    // ---- Event log ---------------------------------------------------------------
    std::vector<LogLine> Log() const;
    // The lines from the `first` on (none when there are not so many).
    std::vector<LogLine> LogFrom(size_t first) const;
    bool LogContains(std::string_view text) const;
    // A line of the host's own (a snapshot taken, say), stamped with the tick.
    void WriteLog(std::string text);

  private:
    friend Machine& MachineOf(Device& device);
    struct Outbox;

    // Has the device hand its sounds and log lines to the outbox.
    void ConnectOutbox();

    Machine machine_;
    std::shared_ptr<Outbox> outbox_;
};

}  // namespace device
