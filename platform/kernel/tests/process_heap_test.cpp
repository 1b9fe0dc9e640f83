// The heap behind a module's C runtime, on the host's side. Blocks freed in
// the wrong form, or not at all, fail these tests in the sanitizer build
// (its pairing checks and its leak check at exit).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>

#include "kernel/process_heap.h"

namespace device {
namespace {

struct Shape {
    AllocationForm form;
    size_t alignment;
};

constexpr Shape kShapes[] = {
    {AllocationForm::Malloc, 0}, {AllocationForm::Malloc, 4096}, {AllocationForm::New, 0},
    {AllocationForm::New, 256},  {AllocationForm::NewArray, 0},  {AllocationForm::NewArray, 64},
};

TEST(ProcessHeapTest, FreesItsOwnBlocksAndNoOthers) {
    ProcessHeap heap;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(static_cast<int>(shape.form));
        SCOPED_TRACE(shape.alignment);
        void* block = heap.Allocate(512, shape.alignment, shape.form, true);
        ASSERT_NE(block, nullptr);
        if (shape.alignment != 0) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % shape.alignment, 0u);
        }
        const auto* bytes = static_cast<const unsigned char*>(block);
        EXPECT_TRUE(std::all_of(bytes, bytes + 512, [](unsigned char b) { return b == 0; }));
        EXPECT_EQ(heap.BlockCount(), 1u);
        // A sized delete passes its size on.
        const size_t size = shape.form == AllocationForm::Malloc ? 0 : 512;
        EXPECT_TRUE(heap.Free(block, shape.form, size, shape.alignment));
        EXPECT_EQ(heap.BlockCount(), 0u);
    }
    // The host's block, and one of another heap, are not this heap's to free.
    void* hosts = std::malloc(16);
    ProcessHeap other;
    void* others = other.Allocate(16, 0, AllocationForm::New, false);
    EXPECT_FALSE(heap.Free(hosts, AllocationForm::Malloc, 0, 0));
    EXPECT_FALSE(heap.Free(others, AllocationForm::New, 0, 0));
    EXPECT_FALSE(heap.Reallocate(hosts, 32).has_value());
    std::free(hosts);
    EXPECT_TRUE(other.Free(others, AllocationForm::New, 0, 0));
}

TEST(ProcessHeapTest, ReallocatedBlocksStayItsOwn) {
    ProcessHeap heap;
    auto* text = static_cast<char*>(heap.Allocate(4, 0, AllocationForm::Malloc, false));
    std::memcpy(text, "abc", 4);
    for (size_t size = 16; size <= 1 << 20; size *= 16) {
        std::optional<void*> moved = heap.Reallocate(text, size);
        ASSERT_TRUE(moved.has_value());
        text = static_cast<char*>(*moved);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "abc");
        EXPECT_EQ(heap.BlockCount(), 1u);
    }
    // A zero size frees it.
    EXPECT_EQ(heap.Reallocate(text, 0), std::optional<void*>(nullptr));
    EXPECT_EQ(heap.BlockCount(), 0u);
    EXPECT_FALSE(heap.Free(text, AllocationForm::Malloc, 0, 0));
}

TEST(ProcessHeapTest, WhatIsLeftGoesWithTheHeap) {
    auto heap = std::make_unique<ProcessHeap>();
    for (const Shape& shape : kShapes) {
        ASSERT_NE(heap->Allocate(100, shape.alignment, shape.form, false), nullptr);
    }
    EXPECT_EQ(heap->BlockCount(), std::size(kShapes));
    heap.reset();  // each freed as it was made, or the sanitizers say so
}

}  // namespace
}  // namespace device
