// The room of the object store: the most bytes its files may hold in all,
// and what they hold now. Every write into the store asks it first, so that
// nothing (a program's stream, a copy from the host, the installer) takes
// the store past its capacity. Thread-safe; shared by the store and the
// streams it hands out, which may outlive it.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>

namespace device {

class StoreSpace {
  public:
    StoreSpace(std::filesystem::path root, uint64_t capacity)
        : root_(std::move(root)), capacity_(capacity) {}

    uint64_t Capacity() const { return capacity_.load(); }
    void SetCapacity(uint64_t bytes) { capacity_.store(bytes); }
    // The bytes the store's files hold now, counted on the host.
    uint64_t Used() const;
    // The bytes a write may still add.
    uint64_t Room() const;
    // How many bytes `file` (open for writing) may take at its position (its
    // end in append mode): what it overwrites, and past its end the room.
    // 0 when the file cannot be looked at.
    uint64_t Writable(int file) const;

  private:
    const std::filesystem::path root_;
    std::atomic<uint64_t> capacity_;
};

}  // namespace device
