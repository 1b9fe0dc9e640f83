// Whether switching the device on (or booting it) asks for the device
// password, and the redirect of that question to a library's
// PromptForPasswd.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "windows.h"

namespace device {

class MachineCore;

// Where ActivePeriod, the period of the prompt, lives (under HKCU).
inline constexpr std::u16string_view kShellPolicyKey =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Shell";

struct PromptDecision {
    bool due = false;
    // The password store cannot be verified: no prompt can open the device.
    bool unverifiable = false;
    // The library HKLM\ControlPanel\Password "Redirect" names, if any.
    std::optional<std::u16string> redirect;
    // For the event log.
    std::string reason;
};

// The prompt is due when a device password is set and active, PowrPass
// (HKCU\ControlPanel\Owner) is anything but off (IsPowrPassOff), and the
// device has gone unused (no pen or key, on or off; with none since the
// boot, counted from the switching off) for ActivePeriod minutes (under
// HKCU, key Software\Microsoft\Windows\CurrentVersion\Policies\Shell; 0 or
// missing: always). After a boot the period does not apply. A device still
// locked from before (the password fell due and was not given) is due
// whatever the registry says, and so is one whose password store cannot be
// verified.
PromptDecision DecidePrompt(MachineCore& machine, bool boot);

// Calls PromptForPasswd of `library` on the calling (shell) thread with a
// fresh owner window of the shell's, and checks the string it returns
// against the device password. True only for a match; every other outcome
// (no library, no export, no string, a pointer LocalAlloc did not hand out,
// a string without its end, a wrong password) is logged and false.
// `started` receives the processes the library's call started that still
// run once it returned.
bool AskRedirect(MachineCore& machine, HINSTANCE shell, const std::u16string& library,
                 std::vector<DWORD>& started);

}  // namespace device
