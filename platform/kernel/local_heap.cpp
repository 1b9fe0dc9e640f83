#include "kernel/local_heap.h"

#include <cstdlib>
#include <vector>

namespace device {

LocalHeap::~LocalHeap() {
    for (auto& [block, owner] : owners_) {
        std::free(block);
    }
}

void* LocalHeap::Allocate(DWORD owner, size_t size, bool zeroed) {
    size_t bytes = size ? size : 1;
    void* block = zeroed ? std::calloc(1, bytes) : std::malloc(bytes);
    if (block) {
        std::lock_guard lock(mutex_);
        owners_[block] = owner;
    }
    return block;
}

bool LocalHeap::Free(void* block) {
    {
        std::lock_guard lock(mutex_);
        if (owners_.erase(block) == 0) {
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
        for (auto it = owners_.begin(); it != owners_.end();) {
            if (it->second == owner) {
                blocks.push_back(it->first);
                it = owners_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (void* block : blocks) {
        std::free(block);
    }
}

}  // namespace device
