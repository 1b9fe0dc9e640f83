#include "shell/install/install_transaction.h"

#include "kernel/machine.h"
#include "shell/install/package_record.h"

namespace device {

namespace {

constexpr std::u16string_view kBackupSuffix = u".~replaced";

bool KeyExists(Registry& registry, HKEY root, const std::u16string& path) {
    HKEY key = nullptr;
    if (registry.OpenKey(root, path.c_str(), &key) != ERROR_SUCCESS) {
        return false;
    }
    registry.CloseKey(key);
    return true;
}

// The outermost key of `path` that does not exist yet, or empty.
std::u16string FirstMissingKey(Registry& registry, HKEY root, std::u16string_view path) {
    size_t end = 0;
    while (end != std::u16string_view::npos) {
        end = path.find(u'\\', end + 1);
        const std::u16string prefix(path.substr(0, end));
        if (!KeyExists(registry, root, prefix)) {
            return prefix;
        }
    }
    return {};
}

}  // namespace

HKEY RootKey(RegistryRoot root) {
    return root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

bool DeleteRegistryValue(Machine& machine, RegistryRoot root, std::u16string_view key,
                         std::u16string_view name) {
    Registry& registry = machine.registry();
    HKEY open = nullptr;
    const std::u16string path(key);
    if (registry.OpenKey(RootKey(root), path.c_str(), &open) != ERROR_SUCCESS) {
        return true;
    }
    const std::u16string value(name);
    const LONG result = registry.DeleteValue(open, value.c_str());
    registry.CloseKey(open);
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

InstallTransaction::~InstallTransaction() {
    if (!done_) {
        Rollback();
    }
}

DWORD InstallTransaction::MakeFolder(std::u16string_view path) {
    DWORD attributes = 0;
    if (machine_.store().GetAttributes(path, attributes) == ERROR_SUCCESS) {
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS;
    }
    const DWORD error = machine_.store().CreateFolder(path);
    if (error == ERROR_SUCCESS) {
        changes_.push_back(Change::Of(Change::Kind::Folder, path));
    }
    return error;
}

DWORD InstallTransaction::PlaceFile(std::u16string_view path, std::string_view data) {
    ObjectStore& store = machine_.store();
    Change change = Change::Of(Change::Kind::File, path);
    DWORD attributes = 0;
    if (store.GetAttributes(path, attributes) == ERROR_SUCCESS) {
        if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) {
            return ERROR_ACCESS_DENIED;
        }
        change.backup = change.path + std::u16string(kBackupSuffix);
        if (const DWORD error = store.Move(path, change.backup); error != ERROR_SUCCESS) {
            return error;
        }
    }
    const DWORD error = WriteDeviceFile(machine_, path, data);
    if (error != ERROR_SUCCESS && !change.backup.empty()) {
        store.Move(change.backup, path);
        return error;
    }
    if (error == ERROR_SUCCESS) {
        changes_.push_back(std::move(change));
    }
    return error;
}

LONG InstallTransaction::SetValue(RegistryRoot root, std::u16string_view key,
                                  const RegistryValue& value) {
    Registry& registry = machine_.registry();
    Change change = Change::Of(Change::Kind::Value, key);
    change.root = root;
    change.name = value.name;
    change.prior = registry.Get(RootKey(root), key, value.name);
    change.created_key = FirstMissingKey(registry, RootKey(root), key);
    const LONG result = registry.Set(RootKey(root), key, value);
    if (result == ERROR_SUCCESS) {
        changes_.push_back(std::move(change));
    }
    return result;
}

void InstallTransaction::Commit() {
    for (const Change& change : changes_) {
        if (!change.backup.empty()) {
            machine_.store().Delete(change.backup);
        }
    }
    changes_.clear();
    done_ = true;
}

void InstallTransaction::Rollback() {
    ObjectStore& store = machine_.store();
    Registry& registry = machine_.registry();
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
        switch (change->kind) {
            case Change::Kind::Folder:
                store.RemoveFolder(change->path);
                break;
            case Change::Kind::File:
                store.Delete(change->path);
                if (!change->backup.empty()) {
                    store.Move(change->backup, change->path);
                }
                break;
            case Change::Kind::Value:
                if (change->prior) {
                    registry.Set(RootKey(change->root), change->path, *change->prior);
                } else if (!change->created_key.empty()) {
                    registry.DeleteKey(RootKey(change->root), change->created_key.c_str());
                } else {
                    DeleteRegistryValue(machine_, change->root, change->path, change->name);
                }
                break;
        }
    }
    changes_.clear();
    done_ = true;
}

}  // namespace device
