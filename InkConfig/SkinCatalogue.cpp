/*
 * Gathers up to 128 search records for the skin folder's bitmaps, keeps those that fit a catalogue
 * entry, appends "hollow", then points the Skin setting and its index at a listed entry.
 */
#include "InkConfig/SkinCatalogue.h"

#include <memory>

namespace {

constexpr int kSearchRecords = 128;
constexpr int kSkinSettingChars = MAX_PATH;

void SetEntry(SkinEntry* entry, LPCWSTR name) {
    // wcsncpy leaves no terminator when the name fills the count, hence the explicit one.
    wcsncpy(entry->name, name, SKIN_NAME_CHARS - 1);
    entry->name[SKIN_NAME_CHARS - 1] = 0;
    entry->text = entry->name;
}

// The search results, up to the scratch array's room.
int FindSkinFiles(LPCWSTR programDirectory, WIN32_FIND_DATAW* records) {
    WCHAR pattern[MAX_PATH];
    swprintf(pattern, u"%s\\%s\\*.bmp", programDirectory, u"skin");
    HANDLE search = FindFirstFileW(pattern, &records[0]);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    int found = 1;
    // records[0] already came from FindFirstFileW, so counting starts at 1 and stops at the
    // array's 128 slots.
    while (found < kSearchRecords && FindNextFileW(search, &records[found])) {
        ++found;
    }
    FindClose(search);
    return found;
}

}  // namespace

void LoadSkinCatalogue(SkinCatalogue* catalogue, LPCWSTR programDirectory, WCHAR* skin,
                       int* skinIndex) {
    const std::unique_ptr<WIN32_FIND_DATAW[]> records =
        std::make_unique<WIN32_FIND_DATAW[]>(kSearchRecords);
    const int found = FindSkinFiles(programDirectory, records.get());
    catalogue->count = 0;
    // Stopping at 63 keeps the last slot for "hollow"; with 70 usable bitmaps, only the first 63
    // in search order are kept.
    for (int i = 0; i < found && catalogue->count < SKIN_CATALOGUE_ENTRIES - 1; ++i) {
        // A longer name cut to fit would name a file that does not exist.
        if (records[i].dwFileAttributes == FILE_ATTRIBUTE_DIRECTORY ||
            wcslen(records[i].cFileName) >= SKIN_NAME_CHARS) {
            continue;
        }
        SetEntry(&catalogue->entries[catalogue->count++], records[i].cFileName);
    }
    SetEntry(&catalogue->entries[catalogue->count], u"hollow");

    for (int i = 0; i < catalogue->count; ++i) {
        if (wcscmp(skin, catalogue->entries[i].name) == 0) {
            *skinIndex = i;
            return;
        }
    }
    // With no bitmap found, count is 0 and entry 0 is "hollow", so the setting becomes "hollow".
    wcsncpy(skin, catalogue->entries[0].name, kSkinSettingChars - 1);
    skin[kSkinSettingChars - 1] = 0;
    *skinIndex = 0;
}
