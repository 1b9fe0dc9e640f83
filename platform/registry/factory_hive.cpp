/*
 * Builds the factory registry by creating nested keys from backslash paths and filling the button
 * keys from a fixed table. AddPath reuses any key that already exists, so paths sharing a prefix
 * share their keys.
 */
#include "registry/factory_hive.h"

#include <string_view>

#include "winreg.h"

namespace device {

namespace {

RegistryKey& AddPath(RegistryKey& root, std::u16string_view path) {
    RegistryKey* key = &root;
    while (!path.empty()) {
        const size_t slash = path.find(u'\\');
        const std::u16string_view name = path.substr(0, slash);
        // When no slash remains, the rest is the last name and the loop ends after it.
        path = slash == std::u16string_view::npos ? std::u16string_view{} : path.substr(slash + 1);
        if (const size_t index = key->FindSubkey(name); index != RegistryKey::npos) {
            key = key->subkeys[index].get();
            continue;
        }
        auto subkey = std::make_shared<RegistryKey>();
        subkey->name = name;
        key->subkeys.push_back(subkey);
        key = subkey.get();
    }
    return *key;
}

}  // namespace

Hive FactoryHive() {
    struct Button {
        std::u16string_view name;
        std::u16string_view command;
        bool resettable;
    };
    static constexpr Button kButtons[] = {
        {u"40C1", u"\\Windows\\calendar.exe", true}, {u"40C2", u"\\Windows\\addrbook.exe", true},
        {u"40C3", u"\\Windows\\tmail.exe", true},    {u"40C4", u"\\Windows\\tasks.exe", true},
        {u"40C5", u"\\Windows\\notes.exe", false},
    };

    Hive hive = Hive::Empty();
    // Hive::Empty orders the roots as classes, current user, local machine, users, so index 2 is
    // HKEY_LOCAL_MACHINE and index 1 is HKEY_CURRENT_USER.
    RegistryKey& machine = *hive.roots[2];
    RegistryKey& keys = AddPath(machine, u"SOFTWARE\\Microsoft\\Shell\\Keys");
    for (const Button& button : kButtons) {
        RegistryKey& key = AddPath(keys, button.name);
        key.values.push_back(TextValue(u"", button.command));
        // Only entries marked resettable get ResetCmd; the last table entry has none.
        if (button.resettable) {
            key.values.push_back(TextValue(u"ResetCmd", button.command));
        }
    }
    AddPath(machine, u"ControlPanel\\Password");

    RegistryKey& user = *hive.roots[1];
    AddPath(user, u"ControlPanel\\Owner");
    AddPath(user, u"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Shell");
    return hive;
}

}  // namespace device
