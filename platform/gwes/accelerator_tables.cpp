/*
 * Keeps the accelerator tables that were loaded and matches key messages against them. Find looks
 * up a table resource by its integer id, and Add stores a copy keyed by module and id, giving back
 * the same handle if that pair is already stored. A handle holds its position in `tables_` (plus
 * one, shifted left two bits), and Match turns the handle back into that position before scanning
 * the entries in order.
 */
#include "gwes/accelerator_tables.h"

#include <cstdint>

#include "resources/resource_lookup.h"

namespace device {

namespace {

HACCEL HandleOfTable(size_t index) {
    // Index 0 becomes 4 and index 1 becomes 8; the + 1 keeps a handle from ever being null.
    return reinterpret_cast<HACCEL>(static_cast<uintptr_t>(index + 1) << 2);
}

WORD TableId(LPCWSTR name) {
    // Keeps only the low 16 bits of the name pointer, which is the id when the name is an integer
    // resource.
    return static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
}

}  // namespace

std::span<const ACCEL> AcceleratorTables::Find(HINSTANCE instance, LPCWSTR name) {
    // Tables named by strings are not looked up; the result is empty.
    if (!IS_INTRESOURCE(name)) {
        return {};
    }
    return FindAcceleratorTable(instance, TableId(name));
}

HACCEL AcceleratorTables::Add(HINSTANCE instance, LPCWSTR name, std::span<const ACCEL> entries) {
    const WORD id = TableId(name);
    for (size_t i = 0; i < tables_.size(); ++i) {
        // A table that is already stored keeps its first entries; the new `entries` are ignored.
        if (tables_[i].instance == instance && tables_[i].id == id) {
            return HandleOfTable(i);
        }
    }
    tables_.push_back(Table{instance, id, std::vector<ACCEL>(entries.begin(), entries.end())});
    return HandleOfTable(tables_.size() - 1);
}

std::optional<WORD> AcceleratorTables::Match(HACCEL table, const MSG& msg, BYTE modifiers) const {
    const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    if (!keyDown && msg.message != WM_CHAR) {
        return std::nullopt;
    }
    // Handle 4 gives index 0; a null handle wraps to the largest size_t and fails the bound check
    // below.
    const size_t index = (reinterpret_cast<uintptr_t>(table) >> 2) - 1;
    if (index >= tables_.size()) {
        return std::nullopt;
    }
    for (const ACCEL& entry : tables_[index].entries) {
        const bool virtualKey = (entry.fVirt & FVIRTKEY) != 0;
        // A virtual-key entry matches only a key-down with exactly the given shift, control and
        // alt bits. A character entry matches only WM_CHAR, whatever modifiers are held.
        const bool matches = virtualKey
                                 ? keyDown && entry.key == msg.wParam &&
                                       (entry.fVirt & (FSHIFT | FCONTROL | FALT)) == modifiers
                                 : msg.message == WM_CHAR && entry.key == msg.wParam;
        if (matches) {
            // Entries are tried in table order, so the first match wins.
            return entry.cmd;
        }
    }
    return std::nullopt;
}

}  // namespace device
