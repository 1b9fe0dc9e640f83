// The install description of a cabinet (_setup.xml): the provisioning
// document the platform's later installers read. A pure function over the
// document's bytes (expat does the XML), so that it can be fed anything; it
// checks every path it gives back.
//
// The parts read:
//   <wap-provisioningdoc>
//     <characteristic type="Install">   parms AppName, InstallDir, SetupDLL
//     <characteristic type="FileOperation">
//       <characteristic type="FOLDER">  (a device path, CE strings allowed)
//         <characteristic type="MakeDir"/>
//         <characteristic type="NAME">
//           <characteristic type="Extract"> parm Source: the cabinet's file
//           <characteristic type="Shortcut"> parm Source: the target path
//     <characteristic type="Registry">
//       <characteristic type="HKLM\KEY"> parms with name, value and datatype
//         ("string" or "integer")
// CE strings: %CE1% \Program Files, %CE2% \Windows, %CE4% \Windows\StartUp,
// %CE5% \My Documents, %CE11% \Windows\Start Menu\Programs, %CE17%
// \Windows\Start Menu, %InstallDir% the InstallDir parm.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "windef.h"

namespace device {

enum class RegistryRoot { LocalMachine, CurrentUser };

struct SetupDescription {
    struct File {
        std::string source;     // the cabinet's name for it
        std::u16string target;  // device path
    };
    struct Shortcut {
        std::u16string path;    // the .lnk file
        std::u16string target;  // what it starts
    };
    struct Value {
        RegistryRoot root = RegistryRoot::LocalMachine;
        std::u16string key;
        std::u16string name;
        DWORD type = 0;    // REG_SZ or REG_DWORD
        std::string data;  // as the registry stores it
    };

    std::u16string app_name;
    std::u16string install_dir;
    std::string setup_library;  // the cabinet's name for it; empty for none
    std::vector<std::u16string> folders;
    std::vector<File> files;
    std::vector<Shortcut> shortcuts;
    std::vector<Value> values;
    // What is odd but harmless (counts that disagree), for the log.
    std::vector<std::string> warnings;
};

struct ParsedDescription {
    SetupDescription description;
    std::string error;  // empty when the document was understood whole
    bool ok() const { return error.empty(); }
};

inline constexpr size_t kMaxDescriptionBytes = 1u << 20;

ParsedDescription ParseSetupDescription(std::string_view xml);

// A full device path that stays inside the device: starts with a backslash,
// no empty, "." or ".." component, no drive letter or other character the
// store refuses, at most 259 characters.
bool IsSafeDevicePath(std::u16string_view path);

}  // namespace device
