/*
 * Hands out handle values and maps each open handle to its kernel object and owning process id;
 * values only grow, so a closed handle's value is never handed out again.
 */
#include "kernel/kernel_handle_table.h"

#include <utility>

namespace device {

void* KernelHandleTable::NewValue() {
    // Incremented before use: the first value returned is 0x1004, and each later one is 4 higher.
    nextValue_ += 4;
    return reinterpret_cast<void*>(nextValue_);
}

HANDLE KernelHandleTable::Add(std::shared_ptr<KernelObject> object, DWORD owner) {
    void* handle = NewValue();
    handles_[handle] = {std::move(object), owner};
    return handle;
}

std::shared_ptr<KernelObject> KernelHandleTable::Find(HANDLE handle) const {
    auto found = handles_.find(handle);
    return found == handles_.end() ? nullptr : found->second.object;
}

bool KernelHandleTable::Close(HANDLE handle) {
    return handles_.erase(handle) != 0;
}

void KernelHandleTable::CloseAllOf(DWORD owner) {
    std::erase_if(handles_, [&](const auto& entry) { return entry.second.owner == owner; });
}

}  // namespace device
