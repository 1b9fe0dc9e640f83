// The device's side of a module's C runtime (kernel/module_heap_calls.h).
#include "kernel/module_heap_calls.h"

#include <cstdlib>
#include <optional>

#include "kernel/current_heap.h"
#include "kernel/host_allocation.h"
#include "kernel/process_heap.h"

namespace device {

void* ModuleAllocate(size_t size, size_t alignment, AllocationForm form, bool zeroed) {
    // A thread of a process allocates from that process's heap, so its blocks go when the process
    // ends; any other thread gets host memory.
    if (ProcessHeap* heap = CurrentHeap()) {
        return heap->Allocate(size, alignment, form, zeroed);
    }
    return HostAllocate(size, alignment, form, zeroed);
}

void ModuleFree(void* block, AllocationForm form, size_t size, size_t alignment) {
    if (!block) {
        return;
    }
    ProcessHeap* heap = CurrentHeap();
    // Free returns false for a block its heap did not hand out, and the host then frees it in the
    // same form.
    if (!heap || !heap->Free(block, form, size, alignment)) {
        HostFree(block, form, size, alignment);
    }
}

void* ModuleReallocate(void* block, size_t size) {
    if (!block) {
        return ModuleAllocate(size, 0, AllocationForm::Malloc, false);
    }
    if (ProcessHeap* heap = CurrentHeap()) {
        // An empty result means the block is not this heap's, so the host's realloc resizes it.
        if (std::optional<void*> moved = heap->Reallocate(block, size)) {
            return *moved;
        }
    }
    return std::realloc(block, size);
}

}  // namespace device
