// A module's C allocation functions. They take the place of the host's for
// the module's own code (the module links with -Bsymbolic), so its blocks come
// from its process's heap.
#include <errno.h>
#include <malloc.h>
#include <stdlib.h>
#include <string.h>

#include <bit>
#include <cstddef>
#include <cstdint>

#include "kernel/module_heap_calls.h"

using device::AllocationForm;

namespace {

bool PowerOfTwo(size_t value) {
    return value != 0 && (value & (value - 1)) == 0;
}

// Alignments malloc gives anyway need no aligned block.
size_t ExtraAlignment(size_t alignment) {
    return alignment <= alignof(std::max_align_t) ? 0 : alignment;
}

// False (errno ENOMEM) when count * size does not fit in a size_t.
bool ArrayBytes(size_t count, size_t size, size_t& bytes) {
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return false;
    }
    return true;
}

void* AllocateBytes(size_t size, size_t alignment = 0) {
    return device::ModuleAllocate(size, ExtraAlignment(alignment), AllocationForm::Malloc, false);
}

}  // namespace

extern "C" {

void* malloc(size_t size) noexcept {
    return AllocateBytes(size);
}

void* calloc(size_t count, size_t size) noexcept {
    size_t bytes = 0;
    if (!ArrayBytes(count, size, bytes)) {
        return nullptr;
    }
    return device::ModuleAllocate(bytes, 0, AllocationForm::Malloc, true);
}

void* realloc(void* block, size_t size) noexcept {
    return device::ModuleReallocate(block, size);
}

void* reallocarray(void* block, size_t count, size_t size) noexcept {
    size_t bytes = 0;
    if (!ArrayBytes(count, size, bytes)) {
        return nullptr;
    }
    return device::ModuleReallocate(block, bytes);
}

void free(void* block) noexcept {
    device::ModuleFree(block, AllocationForm::Malloc, 0, 0);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    if (!PowerOfTwo(alignment)) {
        errno = EINVAL;
        return nullptr;
    }
    return AllocateBytes(size, alignment);
}

// Rounds an alignment that is not a power of two up to one, as the host's
// does.
void* memalign(size_t alignment, size_t size) noexcept {
    if (alignment > (SIZE_MAX >> 1) + 1) {
        errno = EINVAL;
        return nullptr;
    }
    return AllocateBytes(size, std::bit_ceil(alignment));
}

int posix_memalign(void** block, size_t alignment, size_t size) noexcept {
    if (!PowerOfTwo(alignment) || alignment % sizeof(void*) != 0) {
        return EINVAL;
    }
    // It reports through its result and leaves errno as it was.
    const int saved = errno;
    void* made = AllocateBytes(size, alignment);
    errno = saved;
    if (!made) {
        return ENOMEM;
    }
    *block = made;
    return 0;
}

char* strdup(const char* text) noexcept {
    const size_t bytes = strlen(text) + 1;
    auto* copy = static_cast<char*>(AllocateBytes(bytes));
    return copy ? static_cast<char*>(memcpy(copy, text, bytes)) : nullptr;
}

char* strndup(const char* text, size_t most) noexcept {
    const size_t length = strnlen(text, most);
    auto* copy = static_cast<char*>(AllocateBytes(length + 1));
    if (!copy) {
        return nullptr;
    }
    memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

}  // extern "C"
