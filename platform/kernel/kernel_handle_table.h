// The kernel's handles: small integers dressed as pointers (four apart, so
// the low bits stay clear), for kernel objects and for module instances
// alike, since both are handed to programs and must never collide.
//
// Owns: the handle counter and the open handles with the process owning each.
// Lock: the kernel lock, held by the caller for every call.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "kernel/kernel_objects.h"

namespace device {

class KernelHandleTable {
  public:
    // A value never handed out before, for a handle or an instance.
    void* NewValue();

    // Opens a handle to `object`, closed when `owner` (a process id) ends.
    HANDLE Add(std::shared_ptr<KernelObject> object, DWORD owner);
    std::shared_ptr<KernelObject> Find(HANDLE handle) const;
    bool Close(HANDLE handle);
    // The process `owner` has ended: its handles go.
    void CloseAllOf(DWORD owner);

  private:
    struct Entry {
        std::shared_ptr<KernelObject> object;
        DWORD owner = 0;
    };
    std::map<void*, Entry> handles_;
    uintptr_t nextValue_ = 0x1000;
};

}  // namespace device
