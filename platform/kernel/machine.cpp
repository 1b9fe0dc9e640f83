/*
 * Builds one device around a prepared state folder. The password store, registry and object store
 * live in the folder, the kernel is made next, then the drawing and window systems and the
 * desktop. Boot and power-on listeners are copied under the kernel lock and run without it.
 */
#include "kernel/machine.h"

#include <fstream>
#include <stdexcept>

#include "gdi/gdi.h"
#include "gwes/gwes.h"
#include "kernel/state_folder.h"
#include "kernel/text.h"
#include "shell/desktop.h"

namespace device {

namespace {

// A state folder that is a link, or holds a linked store, would let the
// device write and delete outside it: such a device does not open.
std::filesystem::path Prepared(std::filesystem::path folder) {
    if (const std::string problem = PrepareStateFolder(folder); !problem.empty()) {
        // Throwing here stops construction before any store opens the folder.
        throw std::runtime_error(problem);
    }
    return folder;
}

}  // namespace

Machine::Machine(std::filesystem::path state_folder, ClockMode clock)
    : state_folder_(Prepared(std::move(state_folder))),
      passwords_(state_folder_ / "password"),
      registry_(state_folder_ / "registry.hive"),
      store_(state_folder_ / "store"),
      kernel_(std::make_unique<Kernel>(*this, clock)) {
    Gdi::Options drawing;
    drawing.readFile =
        [this](std::u16string_view path) -> std::optional<std::vector<unsigned char>> {
        std::optional<std::filesystem::path> host = ResolveFile(path);
        // A device path that does not resolve reads as missing.
        return host ? ReadHostFile(*host) : std::nullopt;
    };
    gdi_ = std::make_unique<Gdi>(std::move(drawing));
    gwes_ = std::make_unique<Gwes>(*this);
    Desktop::Install(*this);
}

Machine::~Machine() {
    // Ending the kernel first makes its processes end while the window and drawing systems still
    // exist.
    kernel_.reset();
}

void Machine::Log(std::string text) {
    // Lines logged while no kernel exists are stamped with tick 0.
    log_.Add(kernel_ ? kernel_->Now() : 0, std::move(text));
}

std::optional<std::filesystem::path> Machine::ResolveFile(std::u16string_view device_path) const {
    std::filesystem::path host;
    if (store_.HostPath(device_path, host) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return host;
}

void Machine::OnBoot(std::function<void(BootKind)> listener) {
    std::lock_guard lock(kernel_->Mutex());
    boot_listeners_.push_back(std::move(listener));
}

void Machine::Boot(BootKind kind) {
    std::vector<std::function<void(BootKind)>> listeners;
    {
        std::lock_guard lock(kernel_->Mutex());
        if (kind == BootKind::Clean) {
            // Clearing passwords takes the kernel lock, which guards the password store.
            passwords_.Clear();
        }
        listeners = boot_listeners_;
    }
    if (kind == BootKind::Clean) {
        registry_.ResetToFactory();
        store_.ResetToFactory();
    }
    Log(kind == BootKind::Clean ? "boot: clean" : "boot: warm");
    // Listeners run from a copy, without the lock, so one may take the kernel lock or register
    // another listener.
    for (const auto& listener : listeners) {
        listener(kind);
    }
}

void Machine::OnPowerOn(std::function<void()> listener) {
    std::lock_guard lock(kernel_->Mutex());
    power_on_listeners_.push_back(std::move(listener));
}

void Machine::SwitchedOn() {
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard lock(kernel_->Mutex());
        listeners = power_on_listeners_;
    }
    // Same pattern as Boot: the copy lets a listener take the kernel lock.
    for (const auto& listener : listeners) {
        listener();
    }
}

}  // namespace device
