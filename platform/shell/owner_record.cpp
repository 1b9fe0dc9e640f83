/*
 * Converts the owner details between an OwnerRecord and three registry values. Read decodes the
 * fixed-layout binary record, the notes string and the show flag, and each falls back to empty or
 * false when it is absent or of another type. Bytes lays the five texts into the 768-byte record,
 * and Write stores that record along with the notes and the flag.
 */
#include "shell/owner_record.h"

#include "winreg.h"

namespace device {

namespace {

// Reads one text as little-endian UTF-16 from its offset, stopping at a zero unit, at the end of
// the data, or after units - 1 units; the telephone, 25 units at byte 516, yields at most 24
// characters.
std::u16string TextAt(const std::vector<BYTE>& data, const OwnerRecord::Field& field) {
    std::u16string text;
    for (size_t unit = 0; unit + 1 < field.units; ++unit) {
        const size_t at = field.offset + unit * 2;
        if (at + 1 >= data.size()) {
            break;
        }
        const auto character = static_cast<char16_t>(data[at] | (data[at + 1] << 8));
        if (character == 0) {
            break;
        }
        text += character;
    }
    return text;
}

}  // namespace

OwnerRecord OwnerRecord::Read(const Registry& registry) {
    OwnerRecord record;
    if (const auto value = registry.Get(HKEY_CURRENT_USER, kKey, u"Owner");
        value && value->type == REG_BINARY) {
        record.name = TextAt(value->data, kFields[0]);
        record.company = TextAt(value->data, kFields[1]);
        record.address = TextAt(value->data, kFields[2]);
        record.telephone = TextAt(value->data, kFields[3]);
        record.email = TextAt(value->data, kFields[4]);
    }
    if (const auto notes = registry.Get(HKEY_CURRENT_USER, kKey, u"Notes");
        notes && notes->type == REG_SZ) {
        // A room of size / 2 + 1 lets the loop read every whole unit of the string: 10 bytes give
        // a room of 6, so up to 5 units.
        record.notes = TextAt(notes->data, {0, notes->data.size() / 2 + 1});
    }
    if (const auto show = registry.Get(HKEY_CURRENT_USER, kKey, u"ShowOwner");
        show && !show->data.empty()) {
        // Only the first byte decides, whatever the value's type.
        record.show_at_power_on = show->data[0] != 0;
    }
    return record;
}

std::vector<BYTE> OwnerRecord::Bytes() const {
    // Zero-filled, so every text cut to units - 1 still ends in a zero terminator. The fields lie
    // back to back, and the e-mail's 101 units from byte 566 end exactly at 768.
    std::vector<BYTE> data(kSize, 0);
    const auto texts = Texts();
    for (size_t i = 0; i < kFields.size(); ++i) {
        const std::u16string& text = *texts[i];
        for (size_t unit = 0; unit < text.size() && unit + 1 < kFields[i].units; ++unit) {
            data[kFields[i].offset + unit * 2] = static_cast<BYTE>(text[unit] & 0xFF);
            data[kFields[i].offset + unit * 2 + 1] = static_cast<BYTE>(text[unit] >> 8);
        }
    }
    return data;
}

bool OwnerRecord::Write(Registry& registry) const {
    const DWORD show = show_at_power_on ? 1 : 0;
    RegistryValue flag{u"ShowOwner", REG_DWORD, std::vector<BYTE>(4, 0)};
    flag.data[0] = static_cast<BYTE>(show);
    // The && stops at the first refusal, so a refused record leaves the stored notes and flag as
    // they were.
    return registry.Set(HKEY_CURRENT_USER, kKey, {u"Owner", REG_BINARY, Bytes()}) ==
               ERROR_SUCCESS &&
           registry.Set(HKEY_CURRENT_USER, kKey, TextValue(u"Notes", notes)) == ERROR_SUCCESS &&
           registry.Set(HKEY_CURRENT_USER, kKey, flag) == ERROR_SUCCESS;
}

}  // namespace device
