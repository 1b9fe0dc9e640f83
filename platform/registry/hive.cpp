/*
 * Creates a hive of four empty roots, named in the same order as the indexes of Hive::roots.
 */
#include "registry/hive.h"

namespace device {

Hive Hive::Empty() {
    static constexpr const char16_t* kRootNames[] = {u"HKEY_CLASSES_ROOT", u"HKEY_CURRENT_USER",
                                                     u"HKEY_LOCAL_MACHINE", u"HKEY_USERS"};
    Hive hive;
    for (size_t i = 0; i < hive.roots.size(); ++i) {
        hive.roots[i] = std::make_shared<RegistryKey>();
        hive.roots[i]->name = kRootNames[i];
    }
    return hive;
}

}  // namespace device
