/*
 * Tests the accelerator table store. Loading the same module and resource id again yields the same
 * handle, while another id or module gets a new one. A message matches an entry only by its kind
 * (a virtual-key entry against key-downs, including system key-downs, a character entry against
 * WM_CHAR) and by exactly the same modifier set, so extra modifiers fail. Unknown and null handles
 * match nothing.
 */
#include "gwes/accelerator_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>

namespace device {
namespace {

// Module handles made from plain integers; the tests use them only to tell modules apart.
HINSTANCE Module(uintptr_t value) {
    return reinterpret_cast<HINSTANCE>(value);
}

// Ctrl+S saves, the Delete key deletes, 'q' quits, Shift+F1 helps.
constexpr std::array<ACCEL, 4> kEntries{{
    {FVIRTKEY | FCONTROL, 'S', 101},
    {FVIRTKEY | FNOINVERT, VK_DELETE, 102},
    {0, 'q', 103},
    {FVIRTKEY | FSHIFT, VK_F1, 104},
}};

TEST(AcceleratorTables, LoadingATableAgainGivesItsHandleAndOtherTablesTheirOwn) {
    AcceleratorTables tables;
    // The first load must give a real handle, which the next line expects back for the same module
    // and id.
    const HACCEL first = tables.Add(Module(0x1000), MAKEINTRESOURCEW(1), kEntries);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(tables.Add(Module(0x1000), MAKEINTRESOURCEW(1), kEntries), first);
    const HACCEL otherId = tables.Add(Module(0x1000), MAKEINTRESOURCEW(2), kEntries);
    const HACCEL otherModule = tables.Add(Module(0x2000), MAKEINTRESOURCEW(1), kEntries);
    EXPECT_NE(otherId, first);
    EXPECT_NE(otherModule, first);
    EXPECT_NE(otherModule, otherId);
}

TEST(AcceleratorTables, AMessageMatchesOnlyItsKindOfEntryWithExactlyItsModifiers) {
    AcceleratorTables tables;
    const HACCEL table = tables.Add(Module(0x1000), MAKEINTRESOURCEW(1), kEntries);
    struct Case {
        const char* what;
        UINT message;
        WPARAM key;
        BYTE modifiers;
        std::optional<WORD> command;
    };
    // Each case names what it checks; the modifiers are passed apart from the message as FCONTROL
    // and FSHIFT bits.
    const Case cases[] = {
        {"Ctrl+S", WM_KEYDOWN, 'S', FCONTROL, 101},
        {"S alone", WM_KEYDOWN, 'S', 0, std::nullopt},
        {"Ctrl+Shift+S is not Ctrl+S", WM_KEYDOWN, 'S', FCONTROL | FSHIFT, std::nullopt},
        {"a system key-down counts", WM_SYSKEYDOWN, 'S', FCONTROL, 101},
        {"a key-up never matches", WM_KEYUP, 'S', FCONTROL, std::nullopt},
        {"Delete, FNOINVERT aside", WM_KEYDOWN, VK_DELETE, 0, 102},
        {"the character q", WM_CHAR, 'q', 0, 103},
        {"a character entry ignores key-downs", WM_KEYDOWN, 'q', 0, std::nullopt},
        {"a virtual-key entry ignores characters", WM_CHAR, 'S', FCONTROL, std::nullopt},
        {"Shift+F1", WM_KEYDOWN, VK_F1, FSHIFT, 104},
        {"F1 without Shift", WM_KEYDOWN, VK_F1, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        // The message carries no modifier state: only the third argument of Match supplies it.
        const MSG msg{nullptr, c.message, c.key, 0, 0, POINT{0, 0}};
        EXPECT_EQ(tables.Match(table, msg, c.modifiers), c.command) << c.what;
    }
}

TEST(AcceleratorTables, AnUnknownHandleMatchesNothing) {
    AcceleratorTables tables;
    const HACCEL table = tables.Add(Module(0x1000), MAKEINTRESOURCEW(1), kEntries);
    const MSG ctrlS{nullptr, WM_KEYDOWN, 'S', 0, 0, POINT{0, 0}};
    // A handle next to a real one but never handed out by Add.
    const HACCEL unknown = reinterpret_cast<HACCEL>(reinterpret_cast<uintptr_t>(table) + 4);
    EXPECT_EQ(tables.Match(unknown, ctrlS, FCONTROL), std::nullopt);
    EXPECT_EQ(tables.Match(nullptr, ctrlS, FCONTROL), std::nullopt);
}

}  // namespace
}  // namespace device
