// The drawing objects of a device by handle. Handles are never reused, so a
// stale handle finds nothing; looking one up as the wrong kind finds nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <variant>

#include "gdi/bitmap.h"
#include "gdi/brush.h"
#include "gdi/device_context.h"
#include "gdi/font.h"
#include "gdi/icon.h"
#include "gdi/pen.h"

namespace device {

using GdiObject =
    std::variant<std::shared_ptr<Pen>, std::shared_ptr<Brush>, std::shared_ptr<Font>,
                 std::shared_ptr<Bitmap>, std::shared_ptr<Icon>, std::shared_ptr<DeviceContext>>;

class HandleTable {
  public:
    // Stock objects are never removed.
    void* Add(GdiObject object, bool stock = false);

    template <typename Object>
    std::shared_ptr<Object> Find(const void* handle) const {
        const Entry* entry = Lookup(handle);
        if (entry == nullptr)
            return nullptr;
        const auto* object = std::get_if<std::shared_ptr<Object>>(&entry->object);
        return object != nullptr ? *object : nullptr;
    }
    const GdiObject* FindAny(const void* handle) const;
    bool IsStock(const void* handle) const;
    // Forgets the handle; the object lives on while something still shares it.
    void Remove(const void* handle);
    size_t Size() const { return entries_.size(); }

  private:
    struct Entry {
        GdiObject object;
        bool stock;
    };
    const Entry* Lookup(const void* handle) const;

    std::unordered_map<uintptr_t, Entry> entries_;
    uintptr_t next_ = 1;
};

}  // namespace device
