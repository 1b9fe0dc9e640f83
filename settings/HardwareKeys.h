// The two options that act on the shell at once: a hardware button given to
// the logout menu (the shell starts the default value of the button's key
// under HKLM\SOFTWARE\Microsoft\Shell\Keys; its `ResetCmd` is the factory
// command), and the period after which the shell asks for the power-on
// password (`ActivePeriod`).
#pragma once

#include "windef.h"

#define SHELL_KEYS u"SOFTWARE\\Microsoft\\Shell\\Keys"
#define SHELL_POLICY_KEY u"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Shell"
#define SHELL_ACTIVE_PERIOD u"ActivePeriod"
#define HARDWARE_KEY_SLOTS 16
#define HARDWARE_KEY_CHARS 260

// The shell's button keys in the registry's enumeration order, which
// `MHWKey` indexes. Keys past the 16th are left out; a key that is listed but
// cannot be opened keeps its place with an empty name, so that the indices
// still follow the enumeration.
struct HardwareKeyList {
    WCHAR names[HARDWARE_KEY_SLOTS][HARDWARE_KEY_CHARS];
    int count;
};

void EnumerateHardwareKeys(HardwareKeyList* list);

// Makes the button at `index` start the logout menu: its default value
// becomes the quoted path of InkLogout.exe in `programDirectory` (no trailing
// backslash). Nothing happens for an index outside the list, a place without
// a name, or a path that does not fit.
void AssignHardwareKey(const HardwareKeyList* list, int index, LPCWSTR programDirectory);

// Gives the button at `index` its factory command back: `ResetCmd` with its
// own type, or the empty text when the key has none. Nothing happens for an
// index outside the list or a place without a name.
void RestoreHardwareKey(const HardwareKeyList* list, int index);

// Copies the prompt period (minutes, 0: always) into `ActivePeriod`.
void WritePromptPeriod(LONG prompt);
