// What every layer from the kernel up reaches of its device, from a device
// thread (CurrentMachine()) or from the host: the state folder and its host
// files, the event log, the status figures, the password store, the registry,
// the object store and the kernel. The layers above the kernel (the drawing
// side, the window system, the shell) are built on top of it by Machine
// (machine/), which attaches them here as parts: their own code finds them by
// type, without knowing what assembled the device.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "kernel/event_log.h"
#include "kernel/kernel.h"
#include "kernel/password_store.h"
#include "kernel/power_on_lock.h"
#include "kernel/system_status.h"
#include "registry/registry.h"
#include "store/object_store.h"

namespace device {

// The object store's capacity until the harness sets another: a handheld's
// 32 MB.
inline constexpr uint64_t kStoreCapacity = uint64_t{32} << 20;

class MachineCore {
  public:
    // Opens the device's own state in `stateFolder`, creating the factory
    // image where parts of it are missing. Every change to the folder goes
    // through `files`. Throws when the folder cannot hold a device safely.
    MachineCore(std::filesystem::path stateFolder, ClockMode clock, HostFiles& files);
    MachineCore(const MachineCore&) = delete;
    MachineCore& operator=(const MachineCore&) = delete;
    // Ends every process first, unless the machine built on top did.
    virtual ~MachineCore();

    Kernel& kernel() { return *kernel_; }
    const Kernel& kernel() const { return *kernel_; }
    EventLog& log() { return log_; }
    const EventLog& log() const { return log_; }
    SystemStatus& status() { return status_; }
    // Guarded by the kernel lock.
    PasswordStore& passwords() { return passwords_; }
    // Guarded by the kernel lock.
    PowerOnLock& powerOnLock() { return powerOnLock_; }
    Registry& registry() { return registry_; }
    const Registry& registry() const { return registry_; }
    ObjectStore& store() { return store_; }
    const ObjectStore& store() const { return store_; }
    const std::filesystem::path& StateFolder() const { return stateFolder_; }
    HostFiles& files() { return files_; }

    // The part of type T that a layer above the kernel attached. Parts are
    // attached while the device is assembled, before any device thread runs,
    // and stay until it ends, so they are found without the kernel lock.
    // Asking for a part the device lacks is a fault of the caller: it throws.
    template <class T>
    T& Part() const {
        for (const auto& [type, part] : parts_) {
            if (type == std::type_index(typeid(T))) {
                return *static_cast<T*>(part);
            }
        }
        throw std::logic_error(std::string("this device has no part ") + typeid(T).name());
    }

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

  protected:
    // `part` stays owned by the caller, which keeps it until EndProcesses.
    template <class T>
    void Attach(T& part) {
        parts_.emplace_back(typeid(T), &part);
    }

    // Ends every process and the kernel with them. The machine built on top
    // calls it before its parts go: threads that unwind still reach them.
    void EndProcesses();

    // A clean boot's return to the factory image, once every process ended.
    // A machine with more state than the core's extends it.
    virtual void ResetToFactory();
    // Undoes what a crash left behind; run at every boot (the opening is
    // one) before the boot listeners.
    virtual void RecoverAtBoot();
    // After a damaged hive was replaced by the factory registry, a device
    // password that is still set is still asked for at power-on.
    void KeepAskingAfterHiveLoss();

  private:
    // Before a damaged hive moves: a device with a password is marked as
    // asking for it, so a crash anywhere in the set-aside leaves it asking.
    void AskBeforeHiveSetAside();
    // Judges the password store against the registry: a store gone while
    // the device shows it was protected cannot be verified; a registry
    // gone while the store holds a password asks for it.
    void SettlePasswordStore();

    std::filesystem::path stateFolder_;
    HostFiles& files_;
    EventLog log_;
    SystemStatus status_;
    PasswordStore passwords_;
    PowerOnLock powerOnLock_;
    Registry registry_;
    ObjectStore store_;
    std::vector<std::function<void(BootKind)>> bootListeners_;
    std::vector<std::function<void()>> powerOnListeners_;
    std::vector<std::pair<std::type_index, void*>> parts_;
    // Last: destroyed first, so that processes end while the rest still works.
    std::unique_ptr<Kernel> kernel_;
};

}  // namespace device
