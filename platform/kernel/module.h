// A module (program or library) loaded into the host: a private copy of the
// module file in an anonymous memory file, opened with dlopen. Each copy has
// its own process-wide data and runs its own static initialisers; the copy's
// descriptor stays open while the module is loaded so every copy keeps a
// distinct name. Built-in modules of the device (coredll.dll) have a name but
// no code of their own.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "kernel/sha256.h"

namespace device {

class ProcessHeap;

class Module {
  public:
    struct Loaded;

    // Copies `hostFile` and loads the copy; `devicePath` is the name the
    // device knows it by. The copy allocates from `heap`, the heap of the
    // process it is loaded for, also in its static initialisers and
    // destructors, and keeps it while it is loaded. With `expected`, the
    // copy is mapped only when its bytes have that digest (what its install
    // placed): the host's loader trips on damage no header check sees. On
    // failure the result holds no module and an error text.
    static Loaded Load(const std::filesystem::path& hostFile, std::u16string devicePath,
                       std::shared_ptr<ProcessHeap> heap,
                       const std::optional<Sha256Digest>& expected = std::nullopt);
    static std::shared_ptr<Module> Builtin(std::u16string devicePath);

    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    ~Module();  // dlclose, then close the copy and let go of the heap

    const std::u16string& DevicePath() const { return devicePath_; }
    // The dlopen handle; null for a built-in module.
    void* DlHandle() const { return handle_; }
    void* Symbol(const char* name) const;

  private:
    Module(std::u16string devicePath, int fd, void* handle, std::shared_ptr<ProcessHeap> heap);

    std::u16string devicePath_;
    int fd_;
    void* handle_;
    std::shared_ptr<ProcessHeap> heap_;
};

struct Module::Loaded {
    std::shared_ptr<Module> module;
    std::string error;
};

}  // namespace device
