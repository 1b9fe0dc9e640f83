// The heap of one process's C runtime: the blocks its modules' operator new,
// malloc and the rest handed out (kernel/module_heap_calls.h), each a host
// block of the form asked for, recorded with that form. Whatever the process
// still holds is freed when the heap goes.
//
// The process and each of its module copies hold the heap, so it goes after
// the last of them: after every module's static destructors ran, whichever
// thread unloads it last. Thread-safe.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "kernel/module_heap_calls.h"

namespace device {

class ProcessHeap {
  public:
    ProcessHeap() = default;
    ProcessHeap(const ProcessHeap&) = delete;
    ProcessHeap& operator=(const ProcessHeap&) = delete;
    // Frees every block still held, each as it was made.
    ~ProcessHeap();

    // Null when the host's memory runs out. See ModuleAllocate.
    void* Allocate(size_t size, size_t alignment, AllocationForm form, bool zeroed);
    // Frees `block` with the form, size and alignment given (a mismatch with
    // how it was made is the host's to report); false, and nothing freed,
    // for a block this heap does not hold.
    bool Free(void* block, AllocationForm form, size_t size, size_t alignment);
    // realloc of one of this heap's blocks; empty, and nothing done, for a
    // block it does not hold. A zero `size` frees the block and gives null.
    std::optional<void*> Reallocate(void* block, size_t size);

    size_t BlockCount() const;

  private:
    struct Made {
        AllocationForm form;
        size_t alignment;
    };
    mutable std::mutex mutex_;
    std::unordered_map<void*, Made> blocks_;
};

}  // namespace device
