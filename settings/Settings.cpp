/*
 * Moves the configuration program's Settings record between memory and the product key.
 * LoadSettings starts from fixed defaults and then lets each stored value replace its field only
 * when that value passes its rule. ReadSkinName and ReadComparison hold two of those rules.
 * SaveSettings writes the fields back, except `devicePassword`, which is only ever derived from
 * `SyncPW` while loading.
 */
#include "settings/Settings.h"

#include <string.h>

namespace {

void SetDefaults(Settings* settings) {
    // Zeroing first gives every field not set below a start of 0: maxAttempts, timeLock, prompt,
    // Comparison, comparisonPresent and SecurityEnable.
    memset(settings, 0, sizeof(*settings));
    // sizeof covers the whole constant, terminator included, so `Skin` is a complete text.
    memcpy(settings->Skin, PK_DEFAULT_SKIN, sizeof(PK_DEFAULT_SKIN));
    settings->skinIndex = -1;
    DefaultSyncDigits(settings->SyncPW);
    memcpy(settings->devicePassword, NO_DEVICE_PASSWORD, sizeof(NO_DEVICE_PASSWORD));
    settings->Accuracy = 1;
    settings->MHWKey = -1;
}

}  // namespace

BOOL ReadSkinName(HKEY key, WCHAR* skin) {
    WCHAR stored[PK_TEXT_CHARS] = {};
    // The text is read into a local buffer so that `skin` changes only after both the read and the
    // file-name check succeed.
    if (!ReadKeyText(key, PK_SKIN, stored, PK_TEXT_CHARS) || !IsPlainFileName(stored)) {
        return FALSE;
    }
    // This copies the full PK_TEXT_CHARS buffer with its zeroed tail, so `skin` must hold that
    // many characters.
    memcpy(skin, stored, sizeof(stored));
    return TRUE;
}

LONG ReadComparison(HKEY key, BOOL* present) {
    LONG stored = 0;
    const BOOL found = ReadKeyNumber(key, PK_COMPARISON, &stored);
    if (present != nullptr) {
        *present = found;
    }
    // Only an exact 1 gives 1. A stored 2, or a failed read (stored stays 0), gives 0.
    return found && stored == 1 ? 1 : 0;
}

void LoadSettings(Settings* settings) {
    SetDefaults(settings);
    HKEY key = OpenProductKey();
    if (key == nullptr) {
        return;
    }
    ReadSkinName(key, settings->Skin);
    if (ReadSyncDigits(key, settings->SyncPW)) {
        // The device password is derived only when the digits were read. Otherwise it keeps
        // NO_DEVICE_PASSWORD from the defaults.
        MakeDevicePassword(settings->SyncPW, settings->devicePassword);
    }
    ReadKeyNumber(key, PK_MAX_ATTEMPTS, &settings->maxAttempts);
    ReadKeyNumber(key, PK_TIME_LOCK, &settings->timeLock);
    ReadKeyNumber(key, PK_PROMPT, &settings->prompt);
    ReadKeyNumber(key, PK_ACCURACY, &settings->Accuracy);
    // The presence flag lets SaveSettings leave an absent Comparison absent.
    settings->Comparison = ReadComparison(key, &settings->comparisonPresent);
    // Any negative index means no button, so that nothing downstream
    // indexes the key list with it.
    if (ReadKeyNumber(key, PK_MHW_KEY, &settings->MHWKey) && settings->MHWKey < 0) {
        settings->MHWKey = -1;
    }
    LONG enable = 0;
    // The value is read into a local so that any positive number means on and zero or a negative
    // number means off. For example, 5 gives TRUE and -1 gives FALSE.
    if (ReadKeyNumber(key, PK_SECURITY_ENABLE, &enable)) {
        settings->SecurityEnable = enable > 0;
    }
    RegCloseKey(key);
}

void SaveSettings(const Settings* settings) {
    HKEY key = OpenProductKey();
    if (key == nullptr) {
        return;
    }
    WriteKeyText(key, PK_SKIN, settings->Skin);
    // Only the digits are stored. `devicePassword` is rebuilt from them by the next LoadSettings.
    WriteKeyText(key, PK_SYNC_PW, settings->SyncPW);
    WriteKeyNumber(key, PK_MAX_ATTEMPTS, settings->maxAttempts);
    WriteKeyNumber(key, PK_TIME_LOCK, settings->timeLock);
    WriteKeyNumber(key, PK_PROMPT, settings->prompt);
    WriteKeyNumber(key, PK_ACCURACY, settings->Accuracy);
    if (settings->comparisonPresent) {
        WriteKeyNumber(key, PK_COMPARISON, settings->Comparison);
    }
    WriteKeyNumber(key, PK_SECURITY_ENABLE, settings->SecurityEnable ? 1 : 0);
    if (settings->MHWKey < 0) {
        // The value is deleted rather than stored as -1, so a later load keeps its default of -1.
        RegDeleteValueW(key, PK_MHW_KEY);
    } else {
        WriteKeyNumber(key, PK_MHW_KEY, settings->MHWKey);
    }
    RegCloseKey(key);
}
