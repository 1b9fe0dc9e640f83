/*
 * Implements the host-facing device API by forwarding each call to one Machine: its object store,
 * kernel, status figures, passwords and event log. Calls that read or change kernel state take the
 * kernel mutex for that call only. Calls that run the device, such as RunUntilIdle, Advance and
 * PowerOn, are made without that mutex held. Results leave as values (process ids, error codes,
 * copied file content), never as references into the machine.
 */
#include "host/device.h"

#include <fstream>
#include <sstream>

#include "base/utf.h"
#include "gdi/gdi.h"
#include "kernel/state_folder.h"
#include "shell/install/installer.h"
#include "shell/launcher.h"

namespace device {

Device::Device(std::filesystem::path stateFolder, ClockMode clock)
    : machine_(std::move(stateFolder), clock) {
    // The outbox is connected only after `machine_` is fully built, in both constructors.
    ConnectOutbox();
}

Device::Device(std::filesystem::path stateFolder, ClockMode clock, HostFiles& files)
    : machine_(std::move(stateFolder), clock, files) {
    ConnectOutbox();
}

Device::~Device() = default;

std::string Device::PrepareStateFolder(const std::filesystem::path& folder) {
    return device::PrepareStateFolder(folder);
}

std::filesystem::path Device::FontFolder() {
    return Gdi::Options{}.fontFolder;
}

bool Device::Put(const std::filesystem::path& hostFile, std::u16string_view devicePath) {
    // Reduces PutFile's error code to success or failure.
    return PutFile(hostFile, devicePath) == ERROR_SUCCESS;
}

DWORD Device::PutFile(const std::filesystem::path& hostFile, std::u16string_view devicePath) {
    return machine_.store().Put(hostFile, devicePath);
}

std::optional<std::string> Device::Get(std::u16string_view devicePath) const {
    std::optional<std::filesystem::path> source = machine_.ResolveFile(devicePath);
    std::error_code error;
    // The error_code overload makes a filesystem error count as "no such file" rather than throw.
    // A folder is refused as well.
    if (!source || !std::filesystem::is_regular_file(*source, error)) {
        return std::nullopt;
    }
    std::ifstream in(*source, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // A file that failed to open leaves `in` failed, so it gives nullopt rather than empty
    // content. The file is read in binary mode, so its bytes are returned unchanged.
    if (!in) {
        return std::nullopt;
    }
    return content.str();
}

std::optional<DWORD> Device::Start(std::u16string_view devicePath,
                                   std::u16string_view commandLine) {
    Kernel::StartResult started = machine_.kernel().StartProcess(devicePath, commandLine);
    if (!started.process) {
        return std::nullopt;
    }
    return started.process->id;
}

std::optional<DWORD> Device::InstallCabinet(const std::filesystem::path& hostCabinet,
                                            DWORD* copyError) {
    const std::u16string devicePath =
        u"\\My Documents\\" + FromUtf8(hostCabinet.filename().string());
    // The lock check comes before any copy, so a locked device keeps nothing of the cabinet and
    // logs why. LockedReason takes the kernel mutex itself, so this is called without it held.
    if (const std::string locked = LockedReason(); !locked.empty()) {
        machine_.Log("install: " + hostCabinet.filename().string() + " refused: " + locked);
        if (copyError) {
            *copyError = ERROR_ACCESS_DENIED;
        }
        return std::nullopt;
    }
    // A failed copy reports the store's error code, and the installer is not started.
    if (const DWORD error = PutFile(hostCabinet, devicePath); error != ERROR_SUCCESS) {
        if (copyError) {
            *copyError = error;
        }
        return std::nullopt;
    }
    Kernel::StartResult started = StartInstaller(machine_, devicePath);
    // When the installer cannot start, `copyError` is not written, so it keeps whatever the caller
    // put there.
    if (!started.process) {
        return std::nullopt;
    }
    return started.process->id;
}

std::optional<DWORD> Device::Uninstall(std::u16string_view name) {
    Kernel::StartResult started = StartUninstaller(machine_, name);
    if (!started.process) {
        return std::nullopt;
    }
    return started.process->id;
}

Launched Device::Launch(std::u16string_view file, std::u16string_view parameters) {
    const Launcher::Result started = Launcher::Open(machine_, file, parameters);
    // On failure the launcher's error code is passed on. On success the error is always
    // ERROR_SUCCESS.
    if (!started.process) {
        return {std::nullopt, started.error};
    }
    return {started.process->id, ERROR_SUCCESS};
}

bool Device::IsRunning(DWORD processId) {
    std::lock_guard lock(machine_.kernel().Mutex());
    return machine_.kernel().FindProcess(processId) != nullptr;
}

std::unique_ptr<GuestBinding> Device::Join(std::u16string_view path, bool loadModule) {
    DWORD error = ERROR_SUCCESS;
    // The error code filled in here is dropped, so a null binding is the only sign of failure.
    return machine_.kernel().JoinAsGuest(path, loadModule, error);
}

bool Device::RunUntilIdle() {
    return machine_.kernel().RunUntilIdle();
}

bool Device::Advance(uint64_t ms) {
    return machine_.kernel().AdvanceBy(ms);
}

bool Device::AdvanceToNextWakeup() {
    return machine_.kernel().AdvanceToNextWakeup();
}

uint64_t Device::Now() const {
    return machine_.kernel().Now();
}

SYSTEMTIME Device::LocalTime() {
    std::lock_guard lock(machine_.kernel().Mutex());
    return machine_.kernel().Clock().LocalTime();
}

bool Device::SetLocalTime(const SYSTEMTIME& time) {
    std::lock_guard lock(machine_.kernel().Mutex());
    return machine_.kernel().Clock().SetLocalTime(time);
}

void Device::SetPower(const SYSTEM_POWER_STATUS_EX& power) {
    machine_.status().SetPower(power);
}

void Device::SetMemory(const MEMORYSTATUS& memory) {
    machine_.status().SetMemory(memory);
}

void Device::SetStoreCapacity(uint64_t bytes) {
    machine_.store().SetCapacity(bytes);
}

bool Device::PoweredOn() {
    std::lock_guard lock(machine_.kernel().Mutex());
    return machine_.kernel().PoweredOn();
}

void Device::PowerOn() {
    machine_.kernel().PowerOn();
}

void Device::PowerButton() {
    {
        std::lock_guard lock(machine_.kernel().Mutex());
        if (machine_.kernel().PoweredOn()) {
            machine_.kernel().SwitchOff();
            return;
        }
    }
    machine_.kernel().PowerOn();
}

bool Device::Reboot(bool clean) {
    {
        std::lock_guard lock(machine_.kernel().Mutex());
        if (clean) {
            machine_.kernel().SetCleanRebootFlag();
        }
        machine_.kernel().RequestReboot();
    }
    return RunUntilIdle();
}

bool Device::HasPassword() {
    std::lock_guard lock(machine_.kernel().Mutex());
    return machine_.passwords().HasPassword();
}

bool Device::PasswordActive() {
    std::lock_guard lock(machine_.kernel().Mutex());
    return machine_.passwords().Active();
}

std::string Device::LockedReason() {
    std::lock_guard lock(machine_.kernel().Mutex());
    return machine_.powerOnLock().Why();
}

bool Device::SetPassword(std::u16string_view password, bool active) {
    std::lock_guard lock(machine_.kernel().Mutex());
    PasswordStore& store = machine_.passwords();
    // The steps run in order and short-circuit: a failed step stops the rest. An empty password is
    // cleared and never set, and activation needs a non-empty one. For ("", true), this does
    // Clear, skips Set, then Activate(false).
    return store.Clear() && (password.empty() || store.Set(u"", password)) &&
           store.Activate(active && !password.empty());
}

bool Device::SetPasswordActive(bool active) {
    std::lock_guard lock(machine_.kernel().Mutex());
    return machine_.passwords().Activate(active);
}

std::vector<LogLine> Device::Log() const {
    return machine_.log().Lines();
}

std::vector<LogLine> Device::LogFrom(size_t first) const {
    return machine_.log().LinesFrom(first);
}

bool Device::LogContains(std::string_view text) const {
    return machine_.log().Contains(text);
}

void Device::WriteLog(std::string text) {
    machine_.Log(std::move(text));
}

}  // namespace device
