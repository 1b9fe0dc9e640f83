// Blocks handed out by LocalAlloc, each owned by the process that allocated
// it. Any process may free a block (a string returned to the platform is
// freed by the platform); what a process leaves is freed when it ends.
// Thread-safe.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>

#include "windef.h"

namespace device {

class LocalHeap {
  public:
    LocalHeap() = default;
    LocalHeap(const LocalHeap&) = delete;
    LocalHeap& operator=(const LocalHeap&) = delete;
    ~LocalHeap();

    // Null when memory runs out.
    void* Allocate(DWORD owner, size_t size, bool zeroed);
    // False for a pointer this heap did not hand out (or already freed).
    bool Free(void* block);
    void FreeAllOf(DWORD owner);

  private:
    std::mutex mutex_;
    std::map<void*, DWORD> owners_;
};

}  // namespace device
