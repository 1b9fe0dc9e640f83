// The real device behind the front ends: a ScriptHost for scripts and an
// InteractiveDevice for the window, both over one device::Device.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "file_broker.h"
#include "host/device.h"
#include "interactive_device.h"
#include "script_host.h"

namespace pocketpc {

class DeviceHost : public ScriptHost, public InteractiveDevice {
  public:
    explicit DeviceHost(device::ClockMode clock);
    ~DeviceHost() override;

    // ScriptHost.
    Status Open(const std::filesystem::path& folder) override;
    Status Clean() override;
    Status SetClock(const LocalTime& time) override;
    Status Run(const std::string& devicePath, const std::string& arguments) override;
    Status Pen(PenAction action, int x, int y) override;
    Status Press(device::HardwareButton button) override;
    Status Type(const std::string& text) override;
    Status Power() override;
    Status Reboot() override;
    Status Snapshot(const std::string& action, const std::string& name) override;
    Status Password(const std::string& action, const std::string& text) override;
    Status Advance(int64_t milliseconds) override;
    Status RunUntilIdle() override;
    Status Put(const std::filesystem::path& hostFile, const std::string& devicePath) override;
    Status InstallCabinet(const std::filesystem::path& hostFile) override;
    Status Uninstall(const std::string& package) override;
    Status Get(const std::string& devicePath, const std::filesystem::path& hostFile) override;
    bool FileExists(const std::string& devicePath) override;
    Status SetValue(const std::string& key, const device::RegistryValue& value) override;
    Status DeleteValue(const std::string& key, const std::string& name) override;
    std::optional<device::RegistryValue> QueryValue(const std::string& key,
                                                    const std::string& name) override;
    std::optional<std::vector<device::RegistryValue>> ListValues(const std::string& key) override;
    Screenshot Capture() override;
    WindowState FindWindow(const std::string& className, const std::string& title) override;
    Status AnswerMessageBox(int button) override;
    std::vector<std::string> EventLog() override;

    // InteractiveDevice.
    void Pen(PenAction action, int x, int y, uint32_t age) override;
    void Button(device::HardwareButton button, bool down) override;
    void PowerButton() override;
    std::string DropFile(const std::string& hostPath) override;
    std::string ReceiveFile(const std::string& name, std::string_view bytes) override;
    void Tab(bool back) override;
    bool PoweredOn() override;
    std::filesystem::path StateFolder() const override { return folder_; }
    Status SaveSnapshot(const std::filesystem::path& folder) override;
    Status RestoreSnapshot(const std::filesystem::path& folder) override;
    Status Reset(bool factory) override;
    std::vector<std::string> TakeNewLog() override;
    std::optional<Screenshot> CaptureIfChanged(const Screenshot& shown) override;
    void SetChangeListener(std::function<void()> listener) override;
    std::vector<std::string> TakeSounds() override;

    // How a dropped host file is read: a copy made by whoever may read the
    // user's files (the broker, when the device is confined), or nothing and
    // `error` saying why in words ("no such file", "folders are not taken").
    // Without one the device reads the file itself.
    using DropReader =
        std::function<std::optional<HostFileCopy>(const std::string& path, std::string& error)>;
    void SetDropReader(DropReader reader) { dropReader_ = std::move(reader); }

  private:
    static Status NoDevice();
    // Why a host file did not reach the device, in words.
    Status CopyFailure(DWORD error, const std::filesystem::path& hostFile,
                       const std::string& devicePath);
    // Pen input at the tick `time` (now when none).
    void GivePen(PenAction action, int x, int y, std::optional<uint32_t> time);

    device::ClockMode clock_;
    std::filesystem::path folder_;
    // How many lines of the open device's event log TakeNewLog has given.
    size_t logTaken_ = 0;
    DropReader dropReader_;
    // The front end's wake-up, given to every device opened.
    std::function<void()> changeListener_;
    std::unique_ptr<device::Device> device_;
};

}  // namespace pocketpc
