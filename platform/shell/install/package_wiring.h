// What the platform keeps pointing at a package's files after the package
// is gone: the password prompt's redirect to a library it installed, and
// the command of a hardware button that starts a program it installed. A
// package's setup library normally undoes such wiring itself; when it could
// not run, the removal takes back whatever still names a file it removed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/install/package_record.h"

namespace device {

class MachineCore;

// Takes back every piece of platform wiring that names one of `record`'s
// files, and says what it did, one phrase a piece (empty when nothing
// named them):
//  - a password redirect (HKLM\ControlPanel\Password "Redirect") to one of
//    them: the redirect goes, and so does the device password that only the
//    redirect could answer (cleared, PowrPass 0): an owner who never typed
//    it would otherwise be locked out by the device's own prompt;
//  - a button command (the default value of a button's key under
//    HKLM\SOFTWARE\Microsoft\Shell\Keys) starting one of them: back to the
//    button's ResetCmd, or empty.
// `redirect` is the redirect to one of the files that a removal noted in its
// journal before the package's hooks ran (RedirectInto): when a hook
// deleted the redirect but failed before its password values, these are
// still taken back. `complete` is false when a registry write failed (the
// removal then stays to be played again at the next boot).
struct TakenBack {
    std::vector<std::u16string> pieces;
    bool complete = true;
};
TakenBack TakeBackWiring(MachineCore& machine, const PackageRecord& record,
                         const std::optional<std::u16string>& redirect = std::nullopt);
// The password redirect when it names one of `record`'s files.
std::optional<std::u16string> RedirectInto(MachineCore& machine, const PackageRecord& record);

}  // namespace device
