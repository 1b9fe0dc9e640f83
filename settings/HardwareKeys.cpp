/*
 * Lists the shell's hardware button keys by enumeration index, and rewrites a button's default
 * value either to a quoted InkLogout.exe command or back to its ResetCmd. It also writes the
 * shell's prompt period. Indices are positions from EnumerateHardwareKeys, so the list must be
 * filled before AssignHardwareKey or RestoreHardwareKey use it.
 */
#include "settings/HardwareKeys.h"

#include <string.h>

#include "settings/ProductKey.h"
#include "wcrt.h"
#include "winbase.h"

namespace {

// Longest factory command restored as stored; a longer one is not a command
// the shell could start, so the button is left without one.
#define RESET_CMD_BYTES 4096

const WCHAR kResetCmd[] = u"ResetCmd";

// Opens the key of the button at `index`, creating it; NULL when the index
// names no button or the path does not fit.
HKEY OpenButtonKey(const HardwareKeyList* list, int index) {
    // An empty name marks a listed key that could not be opened, so it gets no command.
    if (index < 0 || index >= list->count || list->names[index][0] == 0) {
        return nullptr;
    }
    WCHAR path[128];
    if (swprintf(path, SHELL_KEYS u"\\%s", list->names[index]) < 0) {
        return nullptr;
    }
    HKEY key = nullptr;
    // Creates the button key under HKLM when it is missing.
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return nullptr;
    }
    return key;
}

}  // namespace

void EnumerateHardwareKeys(HardwareKeyList* list) {
    // Zeroing leaves unfilled names empty, and the count at 0 when the shell key cannot be opened.
    memset(list, 0, sizeof(*list));
    HKEY keys = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, SHELL_KEYS, 0, KEY_READ, &keys) != ERROR_SUCCESS) {
        return;
    }
    for (DWORD index = 0; index < HARDWARE_KEY_SLOTS; ++index) {
        WCHAR name[256];
        DWORD chars = 256;
        // Stops at the first index that enumeration reports no key for, or after 16.
        if (RegEnumKeyExW(keys, index, name, &chars, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        HKEY button = nullptr;
        if (RegOpenKeyExW(keys, name, 0, KEY_READ, &button) == ERROR_SUCCESS) {
            // chars excludes the NUL, so chars + 1 copies it too.
            memcpy(list->names[index], name, (chars + 1) * sizeof(WCHAR));
            RegCloseKey(button);
        }
        // The count advances even when the key cannot be opened, keeping later buttons at their
        // enumeration indices.
        list->count = static_cast<int>(index) + 1;
    }
    RegCloseKey(keys);
}

void AssignHardwareKey(const HardwareKeyList* list, int index, LPCWSTR programDirectory) {
    WCHAR command[HARDWARE_KEY_CHARS];
    if (swprintf(command, u"\"%s\\InkLogout.exe\"", programDirectory) < 0) {
        return;
    }
    HKEY key = OpenButtonKey(list, index);
    if (key == nullptr) {
        return;
    }
    // The empty name writes the key's default value.
    WriteKeyText(key, u"", command);
    RegCloseKey(key);
}

void RestoreHardwareKey(const HardwareKeyList* list, int index) {
    HKEY key = OpenButtonKey(list, index);
    if (key == nullptr) {
        return;
    }
    DWORD type = 0;
    DWORD size = 0;
    BYTE* command = nullptr;
    // The first query asks for the size only. A missing or oversized value leaves command null,
    // and the button gets the empty text.
    if (RegQueryValueExW(key, kResetCmd, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        size <= RESET_CMD_BYTES) {
        // LPTR zero-fills, so the extra unit holds a NUL after a stored text that lacks one.
        command = static_cast<BYTE*>(LocalAlloc(LPTR, size + sizeof(WCHAR)));
    }
    if (command != nullptr &&
        RegQueryValueExW(key, kResetCmd, nullptr, &type, command, &size) == ERROR_SUCCESS) {
        // Copies ResetCmd with its own type and size into the default value.
        RegSetValueExW(key, u"", 0, type, command, size);
    } else {
        WriteKeyText(key, u"", u"");
    }
    if (command != nullptr) {
        LocalFree(command);
    }
    RegCloseKey(key);
}

void WritePromptPeriod(LONG prompt) {
    HKEY key = nullptr;
    // Creates the policy key under HKCU when missing; if that fails, the period is not written.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SHELL_POLICY_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    WriteKeyNumber(key, SHELL_ACTIVE_PERIOD, prompt);
    RegCloseKey(key);
}
