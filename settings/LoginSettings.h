// What the login program reads from the product key at start, with its own
// defaults for values that are missing.
#pragma once

#include "settings/ProductKey.h"

struct LoginSettings {
    WCHAR Skin[PK_TEXT_CHARS];  // a plain file name in the skin folder
    LONG maxAttempts;           // 0: no limit
    LONG timeLock;              // minutes; 0 or less: no lock; 444: hard reset
    LONG Accuracy;              // 0 high, 1 middle, 2 low
    LONG Comparison;            // 0 the warping walk, 1 the elastic comparison
};

// Fills `settings` with "default.bmp", 0, 0, 0, 0, then with every value the key
// holds. A `Skin` that is not a plain file name counts as missing: a stored
// text must not lead the skin path out of the skin folder.
void ReadLoginSettings(LoginSettings* settings);
