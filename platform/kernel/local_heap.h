// Blocks handed out by LocalAlloc, each owned by the process that allocated
// it. Any process may free a block (a string returned to the platform is
// freed by the platform); what a process leaves is freed when it ends.
// Thread-safe.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>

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
    // The size asked for when `block` was handed out; empty for a pointer
    // this heap does not hold, so a caller can tell a real block from a stray
    // pointer before reading it.
    std::optional<size_t> SizeOf(const void* block);

  private:
    struct Block {
        DWORD owner;
        size_t size;
    };
    std::mutex mutex_;
    std::map<const void*, Block> blocks_;
};

}  // namespace device
