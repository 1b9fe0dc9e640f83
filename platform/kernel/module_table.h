// The modules of the device by instance handle: the core library, each
// process's image and the libraries processes load, with their reference
// counts in each process.
//
// Owns: the instance-to-module map (weak: a module lives as long as the
// process or library record holding it) and the core library's record.
// Lock: the kernel lock. LoadLibraryInto and FreeLibraryOf take it
// themselves, since a module is copied, mapped and unloaded without it (its
// initialisers and destructors may call the kernel); every other call
// requires it held.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/kernel_handle_table.h"
#include "kernel/kernel_objects.h"
#include "kernel/sha256.h"

namespace device {

class ModuleTable {
  public:
    // Where a device path's file lies on the host; empty when nowhere.
    using FileResolver = std::function<std::optional<std::filesystem::path>(std::u16string_view)>;
    using Logger = std::function<void(std::string)>;
    // The digest a module file must have (what its install placed), or
    // nothing for a file no record lists.
    using DigestSource = std::function<std::optional<Sha256Digest>(std::u16string_view)>;

    ModuleTable(std::mutex& kernelLock, KernelHandleTable& handles, FileResolver resolve,
                Logger log);
    ModuleTable(const ModuleTable&) = delete;
    ModuleTable& operator=(const ModuleTable&) = delete;

    HINSTANCE CoreInstance() const { return coreInstance_; }
    // Set while the device is assembled, before any module loads.
    void SetDigestSource(DigestSource digests) { digests_ = std::move(digests); }
    std::optional<Sha256Digest> ExpectedDigest(std::u16string_view path) const {
        return digests_ ? digests_(path) : std::nullopt;
    }
    // A process's image is known by the process's instance handle.
    void Register(HINSTANCE instance, const std::shared_ptr<Module>& module);
    void Forget(HINSTANCE instance);
    // Drops the entries of modules that have been unloaded.
    void ForgetUnloaded();
    // The module behind an instance handle of any process, or null.
    std::shared_ptr<Module> Find(HINSTANCE instance) const;

    // Loads a library into `process` (or counts one more reference). A
    // caller that has just placed the file itself names its digest in
    // `placed`, which no record lists yet; otherwise the records say.
    HINSTANCE LoadLibraryInto(Process& process, std::u16string_view path, DWORD& error,
                              const std::optional<Sha256Digest>& placed = std::nullopt);
    bool FreeLibraryOf(Process& process, HINSTANCE instance);
    // Null `name` means the process's own module.
    HINSTANCE FindModuleOf(const Process& process, const char16_t* name) const;

  private:
    std::mutex& mutex_;
    KernelHandleTable& handles_;
    FileResolver resolve_;
    Logger log_;
    DigestSource digests_;
    std::map<HINSTANCE, std::weak_ptr<Module>> modules_;
    std::shared_ptr<Module> coreModule_;
    HINSTANCE coreInstance_ = nullptr;
};

}  // namespace device
