// Read access to one module's compiled resource table.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "resources/resource_table.h"

namespace device {

// A view of a module's table; empty (no resources at all) when the module has
// none or its table has another version. Cheap to copy; valid while the
// module stays loaded.
class ModuleResources {
  public:
    ModuleResources() = default;
    explicit ModuleResources(const ResourceTable* table);

    // The resource of `type` and `id`, or nullptr.
    const ResourceEntry* Find(uint32_t type, uint32_t id) const;
    // Whether `entry` is one of this table's entries (handles from callers are untrusted).
    bool Owns(const ResourceEntry* entry) const;
    // String `id` without its NUL (which follows it in memory); empty if absent.
    std::u16string_view String(uint32_t id) const;
    // LoadStringW's contract: copies string `id` into `buffer` (truncated to
    // `capacity` - 1 characters, NUL-terminated) and returns the count copied;
    // with `capacity` 0 stores a pointer to the string in `buffer` instead.
    int LoadString(uint32_t id, char16_t* buffer, int capacity) const;
    std::span<const ResourceImage> Icon(uint32_t id) const;
    const ResourceImage* Bitmap(uint32_t id) const;

    static constexpr uint32_t kStringType = 6;

  private:
    std::span<const ResourceEntry> entries_;
    std::span<const ResourceIcon> icons_;
    std::span<const ResourceBitmap> bitmaps_;
};

}  // namespace device
