#include "kernel/machine_core.h"

#include <mutex>
#include <stdexcept>

#include "base/durable_file.h"
#include "kernel/state_folder.h"
#include "winreg.h"

namespace device {

namespace {

// A state folder that is a link, or holds a linked store, would let the
// device write and delete outside it: such a device does not open.
std::filesystem::path Prepared(std::filesystem::path folder) {
    if (const std::string problem = PrepareStateFolder(folder); !problem.empty()) {
        throw std::runtime_error(problem);
    }
    return folder;
}

// Whether the registry shows the power-on password was in use: PowrPass
// anything but off, or a redirect of the prompt.
bool ProtectionRecorded(const Registry& registry) {
    const auto powrPass = registry.Get(HKEY_CURRENT_USER, u"ControlPanel\\Owner", u"PowrPass");
    const auto redirect = registry.Get(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password", u"Redirect");
    return (powrPass && !IsPowrPassOff(*powrPass)) || (redirect && !redirect->data.empty());
}

// Whether the object store holds any file beyond the factory image's.
bool StoreHoldsFiles(const std::filesystem::path& root) {
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_directory() && it->path() != root / "Windows" / "coredll.dll") {
            return true;
        }
    }
    return false;
}

}  // namespace

MachineCore::MachineCore(std::filesystem::path stateFolder, ClockMode clock, HostFiles& files)
    : stateFolder_(Prepared(std::move(stateFolder))),
      files_(files),
      passwords_(stateFolder_ / "password", files),
      powerOnLock_(passwords_),
      registry_(stateFolder_ / "registry.hive", files, [this] { AskBeforeHiveSetAside(); }),
      store_(stateFolder_ / "store", files),
      kernel_(std::make_unique<Kernel>(*this, clock)) {
    store_.SetCapacity(kStoreCapacity);
    SettlePasswordStore();
}

MachineCore::~MachineCore() {
    EndProcesses();
}

void MachineCore::EndProcesses() {
    if (kernel_) {
        // Every process ends while the kernel is still reachable through this
        // machine: their threads unwind through code that calls it.
        kernel_->Shutdown();
        kernel_.reset();
    }
}

void MachineCore::ResetToFactory() {
    registry_.ResetToFactory();
    store_.ResetToFactory();
}

void MachineCore::RecoverAtBoot() {
    if (const int removed = RemoveTemporaries(files_, stateFolder_); removed > 0) {
        Log("boot: " + std::to_string(removed) + " unfinished writes removed");
    }
}

void MachineCore::AskBeforeHiveSetAside() {
    if (passwords_.condition() == PasswordStore::Condition::kSound && passwords_.HasPassword()) {
        passwords_.SetAsking(true);
    }
}

void MachineCore::SettlePasswordStore() {
    switch (passwords_.condition()) {
        case PasswordStore::Condition::kMissing:
            if (registry_.recovered() || (registry_.created() ? StoreHoldsFiles(store_.root())
                                                              : ProtectionRecorded(registry_))) {
                passwords_.Distrust();
                Log("password store: missing on a device that was protected; nothing can be "
                    "verified");
            } else {
                // A new device, or one that never had a password: from now
                // on a store that goes missing is damage.
                passwords_.Clear();
            }
            break;
        case PasswordStore::Condition::kUnverifiable:
            Log("password store: damaged; nothing can be verified");
            break;
        case PasswordStore::Condition::kSound:
            if ((registry_.created() || registry_.recovered()) && passwords_.HasPassword() &&
                !passwords_.Asking()) {
                passwords_.SetAsking(true);
                Log("registry: missing; the device password is asked for");
            }
            break;
    }
}

void MachineCore::KeepAskingAfterHiveLoss() {
    // A hive set aside took PowrPass with it while the password store kept
    // the password: the factory registry's 0 would open the device to
    // anyone. The password stays asked for until its owner says otherwise.
    if (!registry_.recovered() || !passwords_.HasPassword()) {
        return;
    }
    registry_.Set(HKEY_CURRENT_USER, u"ControlPanel\\Owner", {u"PowrPass", REG_BINARY, {1}});
    Log("registry: the damaged hive was set aside; the device password is still asked for");
}

void MachineCore::Log(std::string text) {
    log_.Add(kernel_ ? kernel_->Now() : 0, std::move(text));
}

std::optional<std::filesystem::path> MachineCore::ResolveFile(
    std::u16string_view devicePath) const {
    std::filesystem::path host;
    if (store_.HostPath(devicePath, host) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return host;
}

void MachineCore::OnBoot(std::function<void(BootKind)> listener) {
    std::lock_guard lock(kernel_->Mutex());
    bootListeners_.push_back(std::move(listener));
}

void MachineCore::Boot(BootKind kind) {
    std::vector<std::function<void(BootKind)>> listeners;
    {
        std::lock_guard lock(kernel_->Mutex());
        if (kind == BootKind::Clean) {
            passwords_.Clear();
        }
        listeners = bootListeners_;
    }
    if (kind == BootKind::Clean) {
        ResetToFactory();
    }
    Log(kind == BootKind::Clean ? "boot: clean" : "boot: warm");
    RecoverAtBoot();
    for (const auto& listener : listeners) {
        listener(kind);
    }
}

void MachineCore::OnPowerOn(std::function<void()> listener) {
    std::lock_guard lock(kernel_->Mutex());
    powerOnListeners_.push_back(std::move(listener));
}

void MachineCore::SwitchedOn() {
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard lock(kernel_->Mutex());
        listeners = powerOnListeners_;
    }
    for (const auto& listener : listeners) {
        listener();
    }
}

}  // namespace device
