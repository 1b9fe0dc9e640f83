// A module's operator new and delete, every form. They take the place of the
// host's for the module's own code, including the library templates the
// module instantiates (the module links with -Bsymbolic), so its objects come
// from its process's heap. A delete of a block the host's C++ library made
// for the module goes back to the host (kernel/module_heap_calls.h).
#include <cstddef>
#include <new>

#include "kernel/module_heap_calls.h"

using device::AllocationForm;

namespace {

// The loop the language asks of a throwing new: call the new handler until
// the memory comes, or throw when there is none.
void* NewBlock(std::size_t size, std::size_t alignment, AllocationForm form) {
    for (;;) {
        if (void* block = device::ModuleAllocate(size, alignment, form, false)) {
            return block;
        }
        std::new_handler handler = std::get_new_handler();
        if (!handler) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* NewBlockOrNull(std::size_t size, std::size_t alignment, AllocationForm form) noexcept {
    try {
        return NewBlock(size, alignment, form);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void DeleteBlock(void* block, AllocationForm form, std::size_t size = 0,
                 std::size_t alignment = 0) noexcept {
    device::ModuleFree(block, form, size, alignment);
}

std::size_t Bytes(std::align_val_t alignment) {
    return static_cast<std::size_t>(alignment);
}

}  // namespace

void* operator new(std::size_t size) {
    return NewBlock(size, 0, AllocationForm::New);
}

void* operator new[](std::size_t size) {
    return NewBlock(size, 0, AllocationForm::NewArray);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return NewBlockOrNull(size, 0, AllocationForm::New);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return NewBlockOrNull(size, 0, AllocationForm::NewArray);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    return NewBlock(size, Bytes(alignment), AllocationForm::New);
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
    return NewBlock(size, Bytes(alignment), AllocationForm::NewArray);
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return NewBlockOrNull(size, Bytes(alignment), AllocationForm::New);
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return NewBlockOrNull(size, Bytes(alignment), AllocationForm::NewArray);
}

void operator delete(void* block) noexcept {
    DeleteBlock(block, AllocationForm::New);
}

void operator delete[](void* block) noexcept {
    DeleteBlock(block, AllocationForm::NewArray);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
    DeleteBlock(block, AllocationForm::New);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
    DeleteBlock(block, AllocationForm::NewArray);
}

void operator delete(void* block, std::size_t size) noexcept {
    DeleteBlock(block, AllocationForm::New, size);
}

void operator delete[](void* block, std::size_t size) noexcept {
    DeleteBlock(block, AllocationForm::NewArray, size);
}

void operator delete(void* block, std::align_val_t alignment) noexcept {
    DeleteBlock(block, AllocationForm::New, 0, Bytes(alignment));
}

void operator delete[](void* block, std::align_val_t alignment) noexcept {
    DeleteBlock(block, AllocationForm::NewArray, 0, Bytes(alignment));
}

void operator delete(void* block, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    DeleteBlock(block, AllocationForm::New, 0, Bytes(alignment));
}

void operator delete[](void* block, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    DeleteBlock(block, AllocationForm::NewArray, 0, Bytes(alignment));
}

void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
    DeleteBlock(block, AllocationForm::New, size, Bytes(alignment));
}

void operator delete[](void* block, std::size_t size, std::align_val_t alignment) noexcept {
    DeleteBlock(block, AllocationForm::NewArray, size, Bytes(alignment));
}
