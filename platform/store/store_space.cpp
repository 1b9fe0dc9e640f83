/*
 * Measures the store's room by walking its host folder on every call, and weighs that against the
 * atomic capacity. Room answers for the store as a whole; Writable answers for one open descriptor
 * at its current offset. Nothing is cached.
 */
#include "store/store_space.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace device {

uint64_t StoreSpace::Used() const {
    uint64_t used = 0;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(root_, error), end;
         !error && entry != end; entry.increment(error)) {
        struct stat st;
        // lstat counts only regular files, so links and folders add nothing. An iteration error
        // stops the walk with the count so far.
        if (::lstat(entry->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            used += static_cast<uint64_t>(st.st_size);
        }
    }
    return used;
}

uint64_t StoreSpace::Room() const {
    const uint64_t used = Used();
    const uint64_t capacity = Capacity();
    // Use above capacity gives 0 rather than wrapping.
    return used < capacity ? capacity - used : 0;
}

uint64_t StoreSpace::Writable(int file) const {
    struct stat st;
    if (::fstat(file, &st) != 0) {
        return 0;
    }
    const auto size = static_cast<uint64_t>(st.st_size);
    const int flags = ::fcntl(file, F_GETFL);
    const off_t position =
        (flags >= 0 && (flags & O_APPEND)) ? st.st_size : ::lseek(file, 0, SEEK_CUR);
    if (position < 0) {
        return 0;
    }
    const auto at = static_cast<uint64_t>(position);
    const uint64_t room = Room();
    // A position past the end leaves a hole that the store counts as held.
    if (at >= size) {
        // For example, with size 100, offset 150 and room 1000, the 50-byte hole counts, leaving
        // 950.
        return at - size >= room ? 0 : room - (at - size);
    }
    // For example, with size 100, offset 40 and room 10, the 60 bytes overwritten cost nothing, so
    // 70 may be written.
    return size - at + room;
}

}  // namespace device
