#include "host/device.h"

#include <fstream>
#include <sstream>

#include "base/utf.h"
#include "gwes/gwes.h"
#include "shell/install/installer.h"

namespace device {

Device::Device(std::filesystem::path state_folder, ClockMode clock)
    : machine_(std::move(state_folder), clock) {}

Device::Device(std::filesystem::path state_folder, ClockMode clock, HostFiles& files)
    : machine_(std::move(state_folder), clock, files) {}

Device::~Device() = default;

bool Device::Put(const std::filesystem::path& host_file, std::u16string_view device_path) {
    return PutFile(host_file, device_path) == ERROR_SUCCESS;
}

DWORD Device::PutFile(const std::filesystem::path& host_file, std::u16string_view device_path) {
    return machine_.store().Put(host_file, device_path);
}

std::optional<std::string> Device::Get(std::u16string_view device_path) const {
    std::optional<std::filesystem::path> source = machine_.ResolveFile(device_path);
    std::error_code error;
    if (!source || !std::filesystem::is_regular_file(*source, error)) {
        return std::nullopt;
    }
    std::ifstream in(*source, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in) {
        return std::nullopt;
    }
    return content.str();
}

std::optional<DWORD> Device::Start(std::u16string_view device_path,
                                   std::u16string_view command_line) {
    Kernel::StartResult started = machine_.kernel().StartProcess(device_path, command_line);
    if (!started.process) {
        return std::nullopt;
    }
    return started.process->id;
}

std::optional<DWORD> Device::InstallCabinet(const std::filesystem::path& host_cabinet,
                                            DWORD* copy_error) {
    const std::u16string device_path =
        u"\\My Documents\\" + FromUtf8(host_cabinet.filename().string());
    if (const DWORD error = PutFile(host_cabinet, device_path); error != ERROR_SUCCESS) {
        if (copy_error) {
            *copy_error = error;
        }
        return std::nullopt;
    }
    Kernel::StartResult started = StartInstaller(machine_, device_path);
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

bool Device::IsRunning(DWORD process_id) {
    std::lock_guard lock(machine_.kernel().Mutex());
    return machine_.kernel().FindProcess(process_id) != nullptr;
}

std::unique_ptr<GuestBinding> Device::Join(std::u16string_view path, bool load_module) {
    DWORD error = ERROR_SUCCESS;
    return machine_.kernel().JoinAsGuest(path, load_module, error);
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

void Device::SetStore(const STORE_INFORMATION& store) {
    machine_.status().SetStore(store);
    machine_.store().SetCapacity(store.dwStoreSize);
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

bool Device::SetPassword(std::u16string_view password, bool active) {
    std::lock_guard lock(machine_.kernel().Mutex());
    PasswordStore& store = machine_.passwords();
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

WindowSystem& Device::windows() {
    return machine_.gwes().windows();
}

void Device::Type(std::u16string_view text) {
    for (char16_t ch : text) {
        windows().TypeCharacter(ch);
    }
}

bool Device::LogContains(std::string_view text) const {
    return machine_.log().Contains(text);
}

}  // namespace device
