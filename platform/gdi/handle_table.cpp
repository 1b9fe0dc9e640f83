#include "gdi/handle_table.h"

#include <utility>

namespace device {
namespace {

// Handle values sit above the range of integer resource names and are
// aligned, so they are never mistaken for either.
constexpr uintptr_t kFirstGdiHandle = 0x10000;
constexpr uintptr_t kHandleStep = 16;

}  // namespace

void* HandleTable::Add(GdiObject object, bool stock) {
    const uintptr_t value = kFirstGdiHandle + kHandleStep * next_++;
    entries_.emplace(value, Entry{std::move(object), stock});
    return reinterpret_cast<void*>(value);
}

const HandleTable::Entry* HandleTable::Lookup(const void* handle) const {
    const auto found = entries_.find(reinterpret_cast<uintptr_t>(handle));
    return found == entries_.end() ? nullptr : &found->second;
}

const GdiObject* HandleTable::FindAny(const void* handle) const {
    const Entry* entry = Lookup(handle);
    return entry == nullptr ? nullptr : &entry->object;
}

bool HandleTable::IsStock(const void* handle) const {
    const Entry* entry = Lookup(handle);
    return entry != nullptr && entry->stock;
}

void HandleTable::Remove(const void* handle) {
    const auto found = entries_.find(reinterpret_cast<uintptr_t>(handle));
    if (found != entries_.end() && !found->second.stock)
        entries_.erase(found);
}

}  // namespace device
