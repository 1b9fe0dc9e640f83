#include "shell/owner_record.h"

#include "winreg.h"

namespace device {

namespace {

constexpr std::u16string_view kOwnerKey = u"ControlPanel\\Owner";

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

RegistryValue TextValue(std::u16string name, std::u16string_view text) {
    RegistryValue value{std::move(name), REG_SZ, {}};
    for (const char16_t unit : text) {
        value.data.push_back(static_cast<BYTE>(unit & 0xFF));
        value.data.push_back(static_cast<BYTE>(unit >> 8));
    }
    value.data.push_back(0);
    value.data.push_back(0);
    return value;
}

}  // namespace

OwnerRecord OwnerRecord::Read(const Registry& registry) {
    OwnerRecord record;
    if (const auto value = registry.Get(HKEY_CURRENT_USER, kOwnerKey, u"Owner");
        value && value->type == REG_BINARY) {
        record.name = TextAt(value->data, kFields[0]);
        record.company = TextAt(value->data, kFields[1]);
        record.address = TextAt(value->data, kFields[2]);
        record.telephone = TextAt(value->data, kFields[3]);
        record.email = TextAt(value->data, kFields[4]);
    }
    if (const auto notes = registry.Get(HKEY_CURRENT_USER, kOwnerKey, u"Notes");
        notes && notes->type == REG_SZ) {
        record.notes = TextAt(notes->data, {0, notes->data.size() / 2 + 1});
    }
    if (const auto show = registry.Get(HKEY_CURRENT_USER, kOwnerKey, u"ShowOwner");
        show && !show->data.empty()) {
        record.show_at_power_on = show->data[0] != 0;
    }
    return record;
}

std::vector<BYTE> OwnerRecord::Bytes() const {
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
    return registry.Set(HKEY_CURRENT_USER, kOwnerKey, {u"Owner", REG_BINARY, Bytes()}) ==
               ERROR_SUCCESS &&
           registry.Set(HKEY_CURRENT_USER, kOwnerKey, TextValue(u"Notes", notes)) ==
               ERROR_SUCCESS &&
           registry.Set(HKEY_CURRENT_USER, kOwnerKey, flag) == ERROR_SUCCESS;
}

}  // namespace device
