// Libraries loaded into processes, and instance handles.
#include "kernel/module_table.h"

#include "base/letter_case.h"
#include "base/utf.h"
#include "store/device_path.h"

namespace device {

namespace {

// A bare file name names a file of the Windows folder.
std::u16string FullModulePath(std::u16string_view path) {
    // A path with any backslash is kept as given; a bare name such as coredll.dll becomes
    // \Windows\coredll.dll.
    if (path.find(u'\\') != std::u16string_view::npos) {
        return std::u16string(path);
    }
    return u"\\Windows\\" + std::u16string(path);
}

// A module answers to its full device path or to its file name alone, both compared with SameName.
bool NamesModule(const Module& module, std::u16string_view name) {
    return SameName(module.DevicePath(), name) || SameName(FileNameOf(module.DevicePath()), name);
}

}  // namespace

ModuleTable::ModuleTable(std::mutex& kernelLock, KernelHandleTable& handles, FileResolver resolve,
                         Logger log)
    : mutex_(kernelLock),
      handles_(handles),
      resolve_(std::move(resolve)),
      log_(std::move(log)),
      coreModule_(Module::Builtin(u"\\Windows\\coredll.dll")),
      coreInstance_(static_cast<HINSTANCE>(handles_.NewValue())) {
    // The map holds only weak references; coreModule_ is what keeps the core library alive for the
    // table's whole life.
    modules_[coreInstance_] = coreModule_;
}

void ModuleTable::Register(HINSTANCE instance, const std::shared_ptr<Module>& module) {
    modules_[instance] = module;
}

void ModuleTable::Forget(HINSTANCE instance) {
    modules_.erase(instance);
}

void ModuleTable::ForgetUnloaded() {
    std::erase_if(modules_, [](const auto& entry) { return entry.second.expired(); });
}

HINSTANCE ModuleTable::LoadLibraryInto(Process& process, std::u16string_view path, DWORD& error,
                                       const std::optional<Sha256Digest>& placed) {
    std::u16string full = FullModulePath(path);
    {
        std::lock_guard lock(mutex_);
        // The core library is built in: it is never loaded or counted, and every process gets the
        // same instance.
        if (SameName(full, coreModule_->DevicePath())) {
            return coreInstance_;
        }
        for (LoadedLibrary& library : process.libraries) {
            if (SameName(library.module->DevicePath(), full)) {
                // A library already in this process is not loaded again: it gets one more
                // reference and keeps the same instance.
                ++library.references;
                return library.instance;
            }
        }
    }
    // The lock is let go before the file is resolved, copied and mapped, since the module's static
    // initialisers may call the kernel.
    std::optional<std::filesystem::path> host = resolve_(full);
    std::error_code missing;
    if (!host || !std::filesystem::is_regular_file(*host, missing)) {
        error = ERROR_MOD_NOT_FOUND;
        return nullptr;
    }
    // A digest the caller names wins over the records; with neither, the copy is loaded without a
    // digest check.
    Module::Loaded loaded =
        Module::Load(*host, full, process.heap, placed ? placed : ExpectedDigest(full));
    if (!loaded.module) {
        log_("library load failed: " + ToUtf8(full) + ": " + loaded.error);
        // Any failure in copying, checking or opening the module reports a bad format; only a file
        // that cannot be found reports a missing module.
        error = ERROR_BAD_FORMAT;
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    auto instance = static_cast<HINSTANCE>(handles_.NewValue());
    modules_[instance] = loaded.module;
    // The new library starts with one reference in this process.
    process.libraries.push_back({instance, std::move(loaded.module), 1});
    return instance;
}

bool ModuleTable::FreeLibraryOf(Process& process, HINSTANCE instance) {
    // Declared before the lock, so it is destroyed after the lock is released: a last reference's
    // dlclose runs the module's destructors without the kernel lock.
    std::shared_ptr<Module> released;
    std::lock_guard lock(mutex_);
    // Freeing the core library counts nothing and always succeeds.
    if (instance == coreInstance_) {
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
    // An instance this process never loaded is reported as not freed.
    return false;
}

HINSTANCE ModuleTable::FindModuleOf(const Process& process, const char16_t* name) const {
    if (!name) {
        return process.instance;
    }
    // The lookup tries the core library, then the process's own image, then its libraries; the
    // first that answers to the name wins.
    if (NamesModule(*coreModule_, name)) {
        return coreInstance_;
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

std::shared_ptr<Module> ModuleTable::Find(HINSTANCE instance) const {
    auto found = modules_.find(instance);
    // An entry whose module has been unloaded yields null, just as a missing one does.
    return found == modules_.end() ? nullptr : found->second.lock();
}

}  // namespace device
