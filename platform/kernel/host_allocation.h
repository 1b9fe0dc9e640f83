// The host's allocator, called in the form a module asked for: what a process
// heap hands out is a host block of that form, and what it does not own goes
// back to the host the same way, so the host's checks (the sanitizers' pairing
// of malloc with free and new with delete, sizes, alignments) still hold for
// every block a module touches.
#pragma once

#include <cstddef>

#include "kernel/module_heap_calls.h"

namespace device {

// Null when the memory runs out (never throws). See ModuleAllocate.
void* HostAllocate(size_t size, size_t alignment, AllocationForm form, bool zeroed);
// See ModuleFree.
void HostFree(void* block, AllocationForm form, size_t size, size_t alignment);

}  // namespace device
