// An object selected into a device context: its handle (what SelectObject
// hands back when the object is replaced) and a share of the object that
// keeps it counted as selected until the selection ends.
#pragma once

#include <memory>
#include <utility>

namespace device {

template <typename Object>
class Selection {
  public:
    Selection() = default;
    Selection(void* handle, std::shared_ptr<Object> object)
        : handle_(handle), object_(std::move(object)) {
        if (object_)
            ++object_->selections;
    }
    ~Selection() { Release(); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    Selection(Selection&& other) noexcept
        : handle_(std::exchange(other.handle_, nullptr)), object_(std::move(other.object_)) {}
    Selection& operator=(Selection&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, nullptr);
            object_ = std::move(other.object_);
        }
        return *this;
    }

    void* Handle() const { return handle_; }
    Object& operator*() const { return *object_; }
    Object* operator->() const { return object_.get(); }
    const std::shared_ptr<Object>& Shared() const { return object_; }

  private:
    void Release() {
        if (object_)
            --object_->selections;
        object_.reset();
        handle_ = nullptr;
    }

    void* handle_ = nullptr;
    std::shared_ptr<Object> object_;
};

}  // namespace device
