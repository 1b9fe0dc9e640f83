/*
 * Routes each allocation form to the matching host allocator, where an alignment of 0 means the
 * allocator's default. HostFree must get the same form, alignment and size that HostAllocate got,
 * so that the block goes back through the matching deallocator. Both accept failure quietly:
 * allocation returns null, and freeing null does nothing.
 */
#include "kernel/host_allocation.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace device {

void* HostAllocate(size_t size, size_t alignment, AllocationForm form, bool zeroed) {
    void* block = nullptr;
    switch (form) {
        case AllocationForm::Malloc:
            if (alignment == 0) {
                // With no alignment, zeroing is left to calloc, and the function returns at once,
                // skipping the memset below.
                return zeroed ? std::calloc(1, size) : std::malloc(size);
            }
            // posix_memalign reports failure by its return value, so block is not trusted then;
            // POSIX requires a power-of-two alignment that is a multiple of sizeof(void*).
            if (posix_memalign(&block, alignment, size) != 0) {
                return nullptr;
            }
            break;
        case AllocationForm::New:
            block = alignment == 0
                        ? ::operator new(size, std::nothrow)
                        : ::operator new(size, std::align_val_t(alignment), std::nothrow);
            break;
        case AllocationForm::NewArray:
            block = alignment == 0
                        ? ::operator new[](size, std::nothrow)
                        : ::operator new[](size, std::align_val_t(alignment), std::nothrow);
            break;
    }
    // Zeroing here covers aligned malloc and both new forms, which have no zeroing variant.
    if (block && zeroed) {
        std::memset(block, 0, size);
    }
    return block;
}

void HostFree(void* block, AllocationForm form, size_t size, size_t alignment) {
    if (!block) {
        return;
    }
    const auto align = std::align_val_t(alignment);
    switch (form) {
        case AllocationForm::Malloc:
            std::free(block);
            break;
        case AllocationForm::New:
            if (alignment == 0) {
                // A size of 0 selects the unsized delete; otherwise the sized form is used, which
                // needs the size first asked for.
                size == 0 ? ::operator delete(block) : ::operator delete(block, size);
            } else {
                size == 0 ? ::operator delete(block, align) : ::operator delete(block, size, align);
            }
            break;
        case AllocationForm::NewArray:
            if (alignment == 0) {
                size == 0 ? ::operator delete[](block) : ::operator delete[](block, size);
            } else {
                size == 0 ? ::operator delete[](block, align)
                          : ::operator delete[](block, size, align);
            }
            break;
    }
}

}  // namespace device
