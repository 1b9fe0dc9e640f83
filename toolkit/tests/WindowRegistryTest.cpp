/*
 * Checks the registry's table of window-to-object entries. Add and Remove return the count after
 * the change, or -1 when the call is refused or the window is not found. Find returns null for an
 * unknown window.
 */
#include <gtest/gtest.h>

#include "toolkit/WindowRegistry.h"

namespace {

// These give distinct, nonzero fake handle and object values that serve only as keys and answers;
// the tests never dereference them.
HWND Window(uintptr_t n) {
    return reinterpret_cast<HWND>(n * 8);
}
Control* Object(uintptr_t n) {
    return reinterpret_cast<Control*>(n * 16);
}

TEST(WindowRegistryTest, AddFindAndRemoveKeepTheTableDense) {
    WindowRegistry registry;
    EXPECT_EQ(registry.Find(Window(1)), nullptr);
    EXPECT_EQ(registry.Add(Window(1), Object(1)), 1);
    EXPECT_EQ(registry.Add(Window(2), Object(2)), 2);
    EXPECT_EQ(registry.Add(Window(3), Object(3)), 3);
    // Removing from the middle moves the last entry into the gap.
    EXPECT_EQ(registry.Remove(Window(1)), 2);
    EXPECT_EQ(registry.Find(Window(1)), nullptr);
    EXPECT_EQ(registry.Find(Window(2)), Object(2));
    EXPECT_EQ(registry.Find(Window(3)), Object(3));
    EXPECT_EQ(registry.Remove(Window(9)), -1);
    EXPECT_EQ(registry.Count(), 2);
    EXPECT_EQ(registry.Remove(Window(3)), 1);
    EXPECT_EQ(registry.Remove(Window(2)), 0);
    EXPECT_EQ(registry.Find(Window(2)), nullptr);
}

TEST(WindowRegistryTest, FindAnswersTheFirstEntryOfAWindow) {
    WindowRegistry registry;
    registry.Add(Window(1), Object(1));
    registry.Add(Window(1), Object(2));
    EXPECT_EQ(registry.Find(Window(1)), Object(1));
}

TEST(WindowRegistryTest, AFullTableRefusesMore) {
    WindowRegistry registry;
    // Adds windows 1 to kCapacity, and each Add returns the new count, so a full table holds
    // exactly kCapacity entries.
    for (uintptr_t i = 1; i <= WindowRegistry::kCapacity; ++i) {
        ASSERT_EQ(registry.Add(Window(i), Object(i)), static_cast<int>(i));
    }
    // One more Add is refused with -1 and leaves the table unchanged.
    EXPECT_EQ(registry.Add(Window(1000), Object(1000)), -1);
    EXPECT_EQ(registry.Find(Window(1000)), nullptr);
    EXPECT_EQ(registry.Count(), WindowRegistry::kCapacity);
}

}  // namespace
