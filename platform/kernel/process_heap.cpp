/*
 * Records each host block by address with the form and alignment it was made with, so Free,
 * Reallocate and the destructor act only on blocks this heap handed out. The map is guarded by
 * mutex_, while the host calls in Allocate and Free run outside it.
 */
#include "kernel/process_heap.h"

#include <cstdlib>

#include "kernel/host_allocation.h"

namespace device {

ProcessHeap::~ProcessHeap() {
    for (const auto& [block, made] : blocks_) {
        // Sizes are not recorded, so every leftover block goes back with size 0.
        HostFree(block, made.form, 0, made.alignment);
    }
}

void* ProcessHeap::Allocate(size_t size, size_t alignment, AllocationForm form, bool zeroed) {
    void* block = HostAllocate(size, alignment, form, zeroed);
    if (block) {
        std::lock_guard lock(mutex_);
        blocks_[block] = {form, alignment};
    }
    return block;
}

bool ProcessHeap::Free(void* block, AllocationForm form, size_t size, size_t alignment) {
    {
        std::lock_guard lock(mutex_);
        // Erasing first makes a second Free of the same block return false.
        if (blocks_.erase(block) == 0) {
            return false;
        }
    }
    HostFree(block, form, size, alignment);
    return true;
}

std::optional<void*> ProcessHeap::Reallocate(void* block, size_t size) {
    // The lock is held across realloc, so no other thread frees the block meanwhile.
    std::lock_guard lock(mutex_);
    const auto found = blocks_.find(block);
    if (found == blocks_.end()) {
        return std::nullopt;
    }
    const Made made = found->second;
    void* moved = std::realloc(block, size);
    if (moved || size == 0) {
        // Moved, or freed by a zero size; on failure the block stays.
        blocks_.erase(found);
        if (moved) {
            blocks_[moved] = made;
        }
    }
    return moved;
}

size_t ProcessHeap::BlockCount() const {
    std::lock_guard lock(mutex_);
    return blocks_.size();
}

}  // namespace device
