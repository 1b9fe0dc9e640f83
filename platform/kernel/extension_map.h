// Per-thread and per-process slots where subsystems hang their own data (a
// message queue per thread, window classes per process). One object per type,
// made on first use; objects are destroyed in reverse order of creation when
// the owner ends, outside the kernel lock, so a destructor may call into the
// kernel. Look-ups and creation happen under the kernel lock.
#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace device {

class ExtensionMap {
  public:
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) {
            return *found;
        }
        T* made = new T();
        slots_.emplace_back(typeid(T), Holder(made, [](void* p) { delete static_cast<T*>(p); }));
        return *made;
    }

    template <class T>
    T* Find() const {
        for (const auto& [type, holder] : slots_) {
            if (type == typeid(T)) {
                return static_cast<T*>(holder.get());
            }
        }
        return nullptr;
    }

    ExtensionMap() = default;
    ExtensionMap(ExtensionMap&&) = default;
    ExtensionMap& operator=(ExtensionMap&&) = default;
    ~ExtensionMap() { Clear(); }

    // Destroys every object, newest first.
    void Clear() {
        while (!slots_.empty()) {
            slots_.pop_back();
        }
    }

  private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    std::vector<std::pair<std::type_index, Holder>> slots_;
};

}  // namespace device
