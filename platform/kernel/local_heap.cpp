/*
 * Tracks each LocalAlloc block with its owner and requested size in a locked map. Blocks come from
 * malloc or calloc, and Free, FreeAllOf and the destructor return them. Memory is released outside
 * the lock, once its map entry is gone.
 */
#include "kernel/local_heap.h"

#include <cstdlib>
#include <vector>

namespace device {

LocalHeap::~LocalHeap() {
    for (auto& [block, record] : blocks_) {
        std::free(const_cast<void*>(block));
    }
}

void* LocalHeap::Allocate(DWORD owner, size_t size, bool zeroed) {
    // A zero-size request still gets a one-byte block, so the result is a distinct non-null
    // pointer, while SizeOf reports 0.
    size_t bytes = size ? size : 1;
    void* block = zeroed ? std::calloc(1, bytes) : std::malloc(bytes);
    if (block) {
        std::lock_guard lock(mutex_);
        blocks_[block] = {owner, size};
    }
    return block;
}

bool LocalHeap::Free(void* block) {
    {
        std::lock_guard lock(mutex_);
        if (blocks_.erase(block) == 0) {
            return false;
        }
    }
    std::free(block);
    return true;
}

void LocalHeap::FreeAllOf(DWORD owner) {
    std::vector<void*> blocks;
    {
        std::lock_guard lock(mutex_);
        for (auto it = blocks_.begin(); it != blocks_.end();) {
            if (it->second.owner == owner) {
                blocks.push_back(const_cast<void*>(it->first));
                // Collected first and freed after the lock is released.
                it = blocks_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (void* block : blocks) {
        std::free(block);
    }
}

std::optional<size_t> LocalHeap::SizeOf(const void* block) {
    std::lock_guard lock(mutex_);
    const auto found = blocks_.find(block);
    if (found == blocks_.end()) {
        return std::nullopt;
    }
    return found->second.size;
}

}  // namespace device
