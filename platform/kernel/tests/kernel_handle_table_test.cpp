/*
 * Checks two rules of the kernel handle table. Bare values and handles to objects come from one
 * pool, each distinct and with its two low bits clear, and closing by owner removes only that
 * owner's handles.
 */
#include "kernel/kernel_handle_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace device {
namespace {

TEST(KernelHandleTable, HandlesAndInstancesShareOneSpaceWithTheLowBitsClear) {
    KernelHandleTable table;
    std::set<void*> seen;
    for (int i = 0; i < 50; ++i) {
        // Even turns take a bare value; odd ones add a thread owned by 1.
        void* value = i % 2 == 0 ? table.NewValue() : table.Add(std::make_shared<Thread>(), 1);
        EXPECT_TRUE(seen.insert(value).second) << "handed out twice";
        // A window handle's "lowest bit set" form must never be mistaken for one of these.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(value) & 3u, 0u);
    }
}

TEST(KernelHandleTable, AnEndingProcessClosesItsOwnHandlesOnly) {
    KernelHandleTable table;
    auto shared = std::make_shared<Thread>();
    const HANDLE mine = table.Add(shared, 0x42);
    const HANDLE alsoMine = table.Add(std::make_shared<Thread>(), 0x42);
    const HANDLE theirs = table.Add(shared, 0x43);
    table.CloseAllOf(0x42);
    EXPECT_EQ(table.Find(mine), nullptr);
    EXPECT_EQ(table.Find(alsoMine), nullptr);
    EXPECT_EQ(table.Find(theirs), shared);
    EXPECT_TRUE(table.Close(theirs));
    EXPECT_FALSE(table.Close(theirs));
    // The table's two references to shared are gone, so only the local one is left.
    EXPECT_EQ(shared.use_count(), 1);
}

}  // namespace
}  // namespace device
