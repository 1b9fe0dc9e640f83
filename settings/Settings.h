// The configuration program's copy of the options, and the two operations
// that move it between the product key and memory. The other programs read
// only the values they need, through the same per-value rules (see
// LoginSettings.h, DevicePassword.h).
#pragma once

#include "settings/DevicePassword.h"
#include "settings/ProductKey.h"

struct Settings {
    WCHAR Skin[PK_TEXT_CHARS];  // a plain file name in the skin folder, or "hollow"
    int skinIndex;              // in the skin catalogue; -1 until it is loaded
    WCHAR SyncPW[SYNC_PW_CHARS];
    // The device password as the product last set it: prefix + `SyncPW` as
    // read, replaced by each install; NO_DEVICE_PASSWORD while `SyncPW` is
    // missing.
    WCHAR devicePassword[DEVICE_PASSWORD_CHARS];
    LONG maxAttempts;  // 0: no limit
    LONG timeLock;     // minutes; 0: no lock; 444: hard reset
    LONG prompt;       // minutes; 0: always
    LONG Accuracy;     // 0 high, 1 middle, 2 low
    LONG Comparison;   // 0 the warping walk, 1 the elastic comparison
    // Whether the key holds `Comparison`: only then is it written back, so
    // that a key without it stays as an older program left it.
    BOOL comparisonPresent;
    LONG MHWKey;  // index in HardwareKeyList; -1: no button
    BOOL SecurityEnable;
};

// Fills `settings` with the configuration program's defaults ("default.bmp",
// the default digits, 0, 0, 0, 1, none, off), then with every value the key
// holds that passes its rule. A value that is missing, unreadable or
// malformed keeps its default.
void LoadSettings(Settings* settings);

// The `Comparison` rule every reader shares: 1 when the key holds 1, else 0.
// `present`, when given, tells whether the key holds the value at all.
LONG ReadComparison(HKEY key, BOOL* present = nullptr);

// Writes every option to the product key (`Comparison` only when present); `SecurityEnable` as 1 or
// 0, and `MHWKey` deleted when no button is assigned. Failures are silent.
void SaveSettings(const Settings* settings);

// The `Skin` rule every reader shares: a text that fits PK_TEXT_CHARS and is
// a plain file name. FALSE, and `skin` untouched, otherwise.
BOOL ReadSkinName(HKEY key, WCHAR* skin);
