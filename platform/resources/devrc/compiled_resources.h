// Resources ready to be written out: every image decoded, every template laid out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "image.h"

namespace devrc {

// A resource reached through FindResourceW. Strings keep their text, which
// is written NUL-terminated; everything else is bytes.
struct CompiledEntry {
    uint32_t type;
    uint32_t id;
    std::vector<uint8_t> bytes;
    std::u16string text;
    bool is_text = false;
};

struct CompiledIcon {
    uint32_t id;
    std::vector<Image> images;  // smallest first
};

struct CompiledBitmap {
    uint32_t id;
    Image image;
};

struct CompiledResources {
    std::vector<CompiledEntry> entries;         // sorted by (type, id)
    std::vector<CompiledIcon> icons;            // sorted by id
    std::vector<CompiledBitmap> bitmaps;        // sorted by id
    std::vector<std::filesystem::path> inputs;  // every file read, the script first
};

}  // namespace devrc
