// One emulated device living in a host state folder: the composition root
// that owns the kernel, the event log, the status figures, the password
// store, the registry, the object store, the screen and the window system.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/event_log.h"
#include "kernel/kernel.h"
#include "kernel/password_store.h"
#include "kernel/system_status.h"
#include "registry/registry.h"
#include "store/object_store.h"
#include "shell/shell.h"

namespace device {

class Gdi;
class Gwes;

class Machine {
  public:
    // Opens the device in `stateFolder`, creating the factory image where
    // parts of it are missing. Every change to the folder goes through
    // `files`. Opening is a boot: temporaries a crash left go, and an install
    // or removal a crash cut short is finished or undone.
    Machine(std::filesystem::path stateFolder, ClockMode clock, HostFiles& files = SystemFiles());
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    // Ends every process first.
    ~Machine();

    Kernel& kernel() { return *kernel_; }
    const Kernel& kernel() const { return *kernel_; }
    EventLog& log() { return log_; }
    const EventLog& log() const { return log_; }
    SystemStatus& status() { return status_; }
    // Guarded by the kernel lock.
    PasswordStore& passwords() { return passwords_; }
    Registry& registry() { return registry_; }
    // The drawing side: the screen and its objects. Every device thread draws
    // on it.
    Gdi& gdi() { return *gdi_; }
    // The window system.
    Gwes& gwes() { return *gwes_; }
    ObjectStore& store() { return store_; }
    const ObjectStore& store() const { return store_; }
    // The shell's state. Guarded by the kernel lock.
    Shell& shell() { return shell_; }
    const std::filesystem::path& StateFolder() const { return stateFolder_; }
    HostFiles& files() { return files_; }

    // Appends a line to the event log stamped with the current tick.
    void Log(std::string text);

    // The host file behind a device path of the object store (which need not
    // exist); empty for a path that is malformed or would leave the store.
    std::optional<std::filesystem::path> ResolveFile(std::u16string_view devicePath) const;

    // Runs `listener` after every reboot, once the device is up again.
    void OnBoot(std::function<void(BootKind)> listener);
    // Called by the kernel on its reboot thread once every process has ended:
    // a clean boot restores the factory image.
    void Boot(BootKind kind);

    // Runs `listener` (on the host thread that switched the device on,
    // without the kernel lock) every time the device is switched on.
    void OnPowerOn(std::function<void()> listener);
    // Called by the kernel once the device is on again.
    void SwitchedOn();

  private:
    void RecoverAtBoot();
    // After a damaged hive was replaced by the factory registry, a device
    // password that is still set is still asked for at power-on.
    void KeepAskingAfterHiveLoss();

    std::filesystem::path stateFolder_;
    HostFiles& files_;
    EventLog log_;
    SystemStatus status_;
    PasswordStore passwords_;
    Registry registry_;
    ObjectStore store_;
    Shell shell_;
    std::vector<std::function<void(BootKind)>> bootListeners_;
    std::vector<std::function<void()>> powerOnListeners_;
    // Outlives the window system, whose windows hold its device contexts.
    std::unique_ptr<Gdi> gdi_;
    // Outlives the kernel: ending threads tell it they are gone.
    std::unique_ptr<Gwes> gwes_;
    // Last: destroyed first, so that processes end while the rest still works.
    std::unique_ptr<Kernel> kernel_;
};

}  // namespace device
