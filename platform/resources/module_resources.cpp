/*
 * Answers lookups in one module's resource table by binary search over its three sorted arrays:
 * entries keyed by (type, id), icons and bitmaps keyed by id alone. The constructor takes the
 * table only at the expected version; otherwise all three spans stay empty and every lookup
 * reports nothing. String and LoadString are built on Find with the string type, and Owns checks
 * entry handles that callers pass back against the entries span.
 */
#include "resources/module_resources.h"

#include <algorithm>
#include <cstring>

namespace device {

ModuleResources::ModuleResources(const ResourceTable* table) {
    // A null table or any other version leaves every span empty, so Find, Icon and Bitmap all miss
    // and strings read as empty.
    if (table == nullptr || table->version != kResourceTableVersion) {
        return;
    }
    entries_ = {table->entries, table->entry_count};
    icons_ = {table->icons, table->icon_count};
    bitmaps_ = {table->bitmaps, table->bitmap_count};
}

const ResourceEntry* ModuleResources::Find(uint32_t type, uint32_t id) const {
    // The entries are sorted by (type, id), so pairs compare type first. For example, (5, 102)
    // sorts after every type 4 entry and before (5, 103).
    auto it = std::lower_bound(entries_.begin(), entries_.end(), std::pair{type, id},
                               [](const ResourceEntry& e, std::pair<uint32_t, uint32_t> key) {
                                   return std::pair{e.type, e.id} < key;
                               });
    if (it == entries_.end() || it->type != type || it->id != id) {
        return nullptr;
    }
    return &*it;
}

bool ModuleResources::Owns(const ResourceEntry* entry) const {
    // Compared as addresses, since the pointer may come from anywhere.
    auto address = reinterpret_cast<uintptr_t>(entry);
    auto first = reinterpret_cast<uintptr_t>(entries_.data());
    auto end = reinterpret_cast<uintptr_t>(entries_.data() + entries_.size());
    // The address must lie inside the span and fall on an entry boundary, so a copy of an entry
    // stored elsewhere fails, and so does an address one byte into a real entry.
    return address >= first && address < end && (address - first) % sizeof(ResourceEntry) == 0;
}

std::u16string_view ModuleResources::String(uint32_t id) const {
    const ResourceEntry* entry = Find(kStringType, id);
    if (entry == nullptr) {
        return {};
    }
    // The size excludes the NUL and counts bytes, so 10 bytes give 5 characters.
    return {static_cast<const char16_t*>(entry->data), entry->size / sizeof(char16_t)};
}

int ModuleResources::LoadString(uint32_t id, char16_t* buffer, int capacity) const {
    // A negative capacity writes nothing at all, not even a NUL.
    if (buffer == nullptr || capacity < 0) {
        return 0;
    }
    std::u16string_view text = String(id);
    if (capacity == 0) {
        // An empty or absent string stores no pointer and leaves the buffer untouched.
        if (text.empty()) {
            return 0;
        }
        const char16_t* start = text.data();
        std::memcpy(buffer, &start, sizeof start);
        return static_cast<int>(text.size());
    }
    // One slot is kept for the NUL. For example, "Title" with capacity 5 gives min(5, 4) = 4
    // characters, "Titl". Capacity 1 writes only the NUL.
    size_t count = std::min(text.size(), static_cast<size_t>(capacity) - 1);
    std::copy_n(text.data(), count, buffer);
    buffer[count] = u'\0';
    return static_cast<int>(count);
}

std::span<const ResourceImage> ModuleResources::Icon(uint32_t id) const {
    auto it =
        std::lower_bound(icons_.begin(), icons_.end(), id,
                         [](const ResourceIcon& icon, uint32_t key) { return icon.id < key; });
    if (it == icons_.end() || it->id != id) {
        return {};
    }
    return {it->images, it->count};
}

const ResourceImage* ModuleResources::Bitmap(uint32_t id) const {
    auto it = std::lower_bound(
        bitmaps_.begin(), bitmaps_.end(), id,
        [](const ResourceBitmap& bitmap, uint32_t key) { return bitmap.id < key; });
    if (it == bitmaps_.end() || it->id != id) {
        return nullptr;
    }
    return &it->image;
}

}  // namespace device
