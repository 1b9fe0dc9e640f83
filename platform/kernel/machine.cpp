#include "kernel/machine.h"

#include <fstream>

#include "kernel/text.h"

namespace device {

namespace {

// A component of a device path that names nothing outside its folder.
bool IsPlainComponent(std::u16string_view part) {
    return !part.empty() && part != u"." && part != u".." &&
           part.find_first_of(u"/:\0", 0, 3) == std::u16string_view::npos;
}

std::filesystem::path Prepared(std::filesystem::path folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}

}  // namespace

Machine::Machine(std::filesystem::path state_folder, ClockMode clock)
    : state_folder_(Prepared(std::move(state_folder))),
      store_root_(state_folder_ / "store"),
      passwords_(state_folder_ / "password"),
      registry_(state_folder_ / "registry.hive"),
      kernel_(std::make_unique<Kernel>(*this, clock)) {
    MakeFactoryStore();
}

Machine::~Machine() {
    kernel_.reset();
}

void Machine::Log(std::string text) {
    log_.Add(kernel_ ? kernel_->Now() : 0, std::move(text));
}

// The object store's seam: until the object store joins the machine, device
// paths map onto the folder "store" of the state folder, resolving each
// component case-insensitively against what exists.
std::optional<std::filesystem::path> Machine::ResolveFile(std::u16string_view device_path) const {
    if (device_path.empty() || device_path.front() != u'\\') {
        return std::nullopt;
    }
    std::filesystem::path host = store_root_;
    std::u16string_view rest = device_path.substr(1);
    while (!rest.empty()) {
        size_t end = rest.find(u'\\');
        std::u16string_view part = rest.substr(0, end);
        rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
        if (!IsPlainComponent(part)) {
            return std::nullopt;
        }
        std::filesystem::path next = host / NarrowText(part);
        std::error_code error;
        if (!std::filesystem::exists(next, error) && std::filesystem::is_directory(host, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(host, error)) {
                if (SameName(WidenText(entry.path().filename().string()), part)) {
                    next = entry.path();
                    break;
                }
            }
        }
        host = next;
    }
    return host;
}

void Machine::MakeFactoryStore() {
    std::error_code error;
    for (const char* folder : {"Windows", "Program Files", "My Documents", "Temp"}) {
        std::filesystem::create_directories(store_root_ / folder, error);
    }
    std::filesystem::path core = store_root_ / "Windows" / "coredll.dll";
    if (!std::filesystem::exists(core, error)) {
        std::ofstream(core) << "The device's core library.\n";
    }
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
            passwords_.Clear();
        }
        listeners = boot_listeners_;
    }
    if (kind == BootKind::Clean) {
        registry_.ResetToFactory();
        std::error_code error;
        std::filesystem::remove_all(store_root_, error);
        MakeFactoryStore();
    }
    Log(kind == BootKind::Clean ? "boot: clean" : "boot: warm");
    for (const auto& listener : listeners) {
        listener(kind);
    }
}

}  // namespace device
