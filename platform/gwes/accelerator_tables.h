// The accelerator tables modules have loaded from their resources, and the
// matching of key messages against them. A table's handle is its place in
// the list; loading the same table again gives the same handle.
//
// Owns: a copy of each table loaded, with the module and id it came from.
// Lock: the table lock, held by the caller for Add and Match; Find reads a
// module's resources and needs none.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "winres.h"
#include "winuser.h"

namespace device {

class AcceleratorTables {
  public:
    // The table resource `name` of the module; empty when it has none.
    static std::span<const ACCEL> Find(HINSTANCE instance, LPCWSTR name);

    HACCEL Add(HINSTANCE instance, LPCWSTR name, std::span<const ACCEL> entries);
    // The command of the first entry `msg` matches (a virtual key with
    // exactly `modifiers` held, or a character); empty for none, for a
    // message that is neither a key-down nor a character, or an unknown
    // table.
    std::optional<WORD> Match(HACCEL table, const MSG& msg, BYTE modifiers) const;

  private:
    struct Table {
        HINSTANCE instance;
        WORD id;
        std::vector<ACCEL> entries;
    };
    std::vector<Table> tables_;
};

}  // namespace device
