// The owner's details as the device keeps them: the "Owner" REG_BINARY
// record under HKCU\ControlPanel\Owner, 768 bytes holding five
// NUL-terminated UTF-16 texts at fixed byte offsets (what programs that show
// an owner card read), plus "Notes" (REG_SZ) and "ShowOwner" (REG_DWORD,
// whether the power-on screen shows them).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "registry/registry.h"

namespace device {

struct OwnerRecord {
    // HKCU\ControlPanel\Owner, which also holds PowrPass.
    static constexpr std::u16string_view kKey = u"ControlPanel\\Owner";
    static constexpr size_t kSize = 768;
    struct Field {
        size_t offset;
        size_t units;  // room in UTF-16 units, the terminator included
    };
    // name, company, address, telephone, e-mail
    static constexpr std::array<Field, 5> kFields = {
        {{0, 36}, {72, 36}, {144, 186}, {516, 25}, {566, 101}}};

    std::u16string name;
    std::u16string company;
    std::u16string address;
    std::u16string telephone;
    std::u16string email;
    std::u16string notes;
    bool show_at_power_on = false;

    // Missing or short values give empty fields; a field without its
    // terminator is cut at its room.
    static OwnerRecord Read(const Registry& registry);
    // The record's bytes: each text cut to its room less the terminator.
    std::vector<BYTE> Bytes() const;
    // Writes the record, the notes and the flag; false if the registry
    // refused any of them.
    bool Write(Registry& registry) const;

    std::array<const std::u16string*, 5> Texts() const {
        return {&name, &company, &address, &telephone, &email};
    }
};

}  // namespace device
