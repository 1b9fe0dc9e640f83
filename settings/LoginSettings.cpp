#include "LoginSettings.h"

#include <string.h>

namespace {

const WCHAR kDefaultSkin[] = u"default.bmp";

}  // namespace

void ReadLoginSettings(LoginSettings* settings) {
    memcpy(settings->Skin, kDefaultSkin, sizeof(kDefaultSkin));
    settings->maxAttempts = 0;
    settings->timeLock = 0;
    settings->Accuracy = 0;

    HKEY key = OpenProductKey();
    if (key == nullptr) {
        return;
    }
    WCHAR skin[PK_TEXT_CHARS] = {};
    if (ReadKeyText(key, PK_SKIN, skin, PK_TEXT_CHARS) && IsPlainFileName(skin)) {
        memcpy(settings->Skin, skin, sizeof(skin));
    }
    ReadKeyNumber(key, PK_MAX_ATTEMPTS, &settings->maxAttempts);
    ReadKeyNumber(key, PK_TIME_LOCK, &settings->timeLock);
    ReadKeyNumber(key, PK_ACCURACY, &settings->Accuracy);
    RegCloseKey(key);
}
