/*
 * Fills the login program's settings with built-in defaults, then overrides them with what the
 * product key holds. Defaults come first, so a key that cannot be opened leaves them all in place,
 * as does a number ReadKeyNumber cannot read.
 */
#include "settings/LoginSettings.h"

#include <string.h>

#include "settings/Settings.h"

void ReadLoginSettings(LoginSettings* settings) {
    // sizeof the literal includes its NUL.
    memcpy(settings->Skin, PK_DEFAULT_SKIN, sizeof(PK_DEFAULT_SKIN));
    settings->maxAttempts = 0;
    settings->timeLock = 0;
    settings->Accuracy = 0;
    settings->Comparison = 0;

    HKEY key = OpenProductKey();
    if (key == nullptr) {
        return;
    }
    ReadSkinName(key, settings->Skin);
    ReadKeyNumber(key, PK_MAX_ATTEMPTS, &settings->maxAttempts);
    ReadKeyNumber(key, PK_TIME_LOCK, &settings->timeLock);
    ReadKeyNumber(key, PK_ACCURACY, &settings->Accuracy);
    // Comparison takes ReadComparison's result directly rather than keeping the default.
    settings->Comparison = ReadComparison(key);
    RegCloseKey(key);
}
