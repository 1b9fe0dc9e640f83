// The changes an install makes, each undone in reverse order unless the
// install is committed: folders it made go, files it wrote go and the files
// they replaced come back, registry values get their old data back. Undoing
// calls no API, so it also runs while a reboot unwinds the installer's thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry/registry_key.h"
#include "shell/install/setup_description.h"

namespace device {

class Machine;

class InstallTransaction {
  public:
    explicit InstallTransaction(Machine& machine) : machine_(machine) {}
    InstallTransaction(const InstallTransaction&) = delete;
    InstallTransaction& operator=(const InstallTransaction&) = delete;
    ~InstallTransaction();

    // Error codes of the file API; ERROR_SUCCESS when done.
    DWORD MakeFolder(std::u16string_view path);
    // A read-only file in the way is never replaced.
    DWORD PlaceFile(std::u16string_view path, std::string_view data);
    // A registry error code.
    LONG SetValue(RegistryRoot root, std::u16string_view key, const RegistryValue& value);

    // The changes stand; the files they replaced are dropped.
    void Commit();
    void Rollback();

  private:
    struct Change {
        enum class Kind { Folder, File, Value } kind = Kind::Folder;
        std::u16string path;    // folder or file; the key of a value
        std::u16string backup;  // the replaced file, moved aside; empty for none
        RegistryRoot root = RegistryRoot::LocalMachine;
        std::u16string name;
        std::optional<RegistryValue> prior;
        std::u16string created_key;  // the outermost key the value's write made

        static Change Of(Kind kind, std::u16string_view path) {
            Change change;
            change.kind = kind;
            change.path = path;
            return change;
        }
    };

    Machine& machine_;
    std::vector<Change> changes_;
    bool done_ = false;
};

HKEY RootKey(RegistryRoot root);
// Deletes a value (and nothing else); true when it is gone.
bool DeleteRegistryValue(Machine& machine, RegistryRoot root, std::u16string_view key,
                         std::u16string_view name);

}  // namespace device
