// What a module's C runtime (crt/) calls in the device for its memory: the
// module's operator new and delete, malloc, free and the rest forward here, so
// that a process's blocks come from its own heap and go when it ends, however
// it ends. The header is shared by coredll and every module, so it includes
// nothing but what its declarations need.
//
// A block comes from the calling thread's process heap (kernel/current_heap.h);
// on a thread of no process, from the host. A block the heap did not hand out
// (one the host's C++ library made for the module, say) is handed back to the
// host in the form it is freed with, so a block always goes back to the heap
// that made it. None of these calls throws, or ends the calling thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace device {

// Which family of the host's allocator a block belongs to, so that it is
// given back to the same one (the sanitizers tell the three apart).
enum class AllocationForm : uint8_t {
    Malloc,    // malloc, calloc, realloc and the aligned C functions; freed by free
    New,       // operator new
    NewArray,  // operator new[]
};

// `alignment` 0 asks for the form's default alignment; otherwise a power of
// two (for Malloc, at least the size of a pointer). Null when the memory runs
// out.
void* ModuleAllocate(size_t size, size_t alignment, AllocationForm form, bool zeroed);

// Frees `block` (null does nothing). `size` is the size a sized delete was
// given, 0 for none; `alignment` the alignment an aligned delete was given, 0
// for none.
void ModuleFree(void* block, AllocationForm form, size_t size, size_t alignment);

// realloc: a block of the calling process's heap stays one; any other block
// is the host's and stays the host's. Null `block` allocates; a zero `size`
// frees and gives null, as the host's realloc does.
void* ModuleReallocate(void* block, size_t size);

}  // namespace device
