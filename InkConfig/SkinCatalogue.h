// The skins the owner can choose from: the bitmaps of the program's "skin"
// folder, in the order the file search returns them, followed by the entry
// "hollow", which is never a file.
#pragma once

#include "windows.h"

constexpr int SKIN_CATALOGUE_ENTRIES = 64;  // 63 files and "hollow"
constexpr int SKIN_NAME_CHARS = 64;         // a name of up to 63 characters

// A catalogue entry is also the skin list's row record: the list reads the
// text pointer, which points at the entry's own name.
struct SkinEntry {
    LPCWSTR text;
    WCHAR name[SKIN_NAME_CHARS];
};

struct SkinCatalogue {
    SkinEntry entries[SKIN_CATALOGUE_ENTRIES];
    int count;  // bitmap files found; entries[count] is "hollow"
};

// Fills `catalogue` from `programDirectory`\skin\*.bmp. Names that do not fit
// an entry and files beyond the 63rd are left out. Then makes `skin` (the
// Skin setting, 260 characters) and `*skinIndex` agree with it: the first
// entry whose name equals `skin` exactly, else entry 0, whose name becomes
// the setting.
void LoadSkinCatalogue(SkinCatalogue* catalogue, LPCWSTR programDirectory, WCHAR* skin,
                       int* skinIndex);
