// Libraries loaded into processes, and instance handles.
#include "base/letter_case.h"
#include "base/utf.h"
#include "kernel/kernel.h"
#include "kernel/machine.h"
#include "store/device_path.h"

namespace device {

namespace {

// A bare file name names a file of the Windows folder.
std::u16string FullModulePath(std::u16string_view path) {
    // A path holding any backslash is taken as full; otherwise the folder prefix is added, so
    // "foo.dll" becomes "\Windows\foo.dll".
    if (path.find(u'\\') != std::u16string_view::npos) {
        return std::u16string(path);
    }
    return u"\\Windows\\" + std::u16string(path);
}

bool NamesModule(const Module& module, std::u16string_view name) {
    // Matches either the whole device path or just its file name, so a caller may pass a bare
    // name.
    return SameName(module.DevicePath(), name) || SameName(FileNameOf(module.DevicePath()), name);
}

}  // namespace

HINSTANCE Kernel::LoadLibraryInto(Process& process, std::u16string_view path, DWORD& error) {
    std::u16string full = FullModulePath(path);
    {
        std::lock_guard lock(mutex_);
        // The core module is shared by every process and keeps no reference count here.
        if (SameName(full, core_module_->DevicePath())) {
            return core_instance_;
        }
        for (LoadedLibrary& library : process.libraries) {
            if (SameName(library.module->DevicePath(), full)) {
                // Loading a library already in the process only counts another reference;
                // FreeLibraryOf must be called once per load before it unloads.
                ++library.references;
                return library.instance;
            }
        }
    }
    // The lock is released while the file is resolved and loaded.
    std::optional<std::filesystem::path> host = machine_.ResolveFile(full);
    std::error_code missing;
    if (!host || !std::filesystem::is_regular_file(*host, missing)) {
        error = ERROR_MOD_NOT_FOUND;
        return nullptr;
    }
    Module::Loaded loaded = Module::Load(*host, full);
    if (!loaded.module) {
        Log("library load failed: " + ToUtf8(full) + ": " + loaded.error);
        error = ERROR_BAD_FORMAT;
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    // A new library starts at one reference and is registered kernel-wide, so FindModule can map
    // its instance back to the module.
    auto instance = static_cast<HINSTANCE>(NewHandleValue());
    modules_[instance] = loaded.module;
    process.libraries.push_back({instance, std::move(loaded.module), 1});
    return instance;
}

bool Kernel::FreeLibraryOf(Process& process, HINSTANCE instance) {
    // Declared before the lock, so a module dropped to zero references is destroyed after the lock
    // is released.
    std::shared_ptr<Module> released;
    std::lock_guard lock(mutex_);
    // Freeing the core instance always succeeds and changes nothing.
    if (instance == core_instance_) {
        return true;
    }
    for (auto library = process.libraries.begin(); library != process.libraries.end(); ++library) {
        if (library->instance == instance) {
            if (--library->references == 0) {
                released = std::move(library->module);
                process.libraries.erase(library);
                modules_.erase(instance);
            }
            return true;
        }
    }
    return false;
}

HINSTANCE Kernel::FindModuleOf(const Process& process, const char16_t* name) const {
    if (!name) {
        // A null name asks for the process's own instance.
        return process.instance;
    }
    // Searched in order: core module, program image, then the process's libraries; the first match
    // wins.
    if (NamesModule(*core_module_, name)) {
        return core_instance_;
    }
    if (process.image && NamesModule(*process.image, name)) {
        return process.instance;
    }
    for (const LoadedLibrary& library : process.libraries) {
        if (NamesModule(*library.module, name)) {
            return library.instance;
        }
    }
    return nullptr;
}

std::shared_ptr<Module> Kernel::FindModule(HINSTANCE instance) const {
    auto found = modules_.find(instance);
    // The map holds weak references: a module already unloaded yields null.
    return found == modules_.end() ? nullptr : found->second.lock();
}

}  // namespace device
