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

}  // namespace

MachineCore::MachineCore(std::filesystem::path stateFolder, ClockMode clock, HostFiles& files)
    : stateFolder_(Prepared(std::move(stateFolder))),
      files_(files),
      passwords_(stateFolder_ / "password", files),
      registry_(stateFolder_ / "registry.hive", files),
      store_(stateFolder_ / "store", files),
      kernel_(std::make_unique<Kernel>(*this, clock)) {
    store_.SetCapacity(kStoreCapacity);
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
