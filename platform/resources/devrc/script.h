// A parsed resource script: what each resource is made of, before any file
// it names has been read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace devrc {

struct PixelSize {
    uint32_t width;
    uint32_t height;
    auto operator<=>(const PixelSize&) const = default;
};

// An image file; an SVG is rendered at each of `sizes`, other formats are
// taken at their own size (and `sizes` is empty).
struct ImageSource {
    std::filesystem::path path;  // resolved against the script's folder
    std::vector<PixelSize> sizes;
};

struct StringResource {
    int line;
    uint32_t id;
    std::u16string text;
};

struct IconResource {
    int line;
    uint32_t id;
    std::vector<ImageSource> sources;
};

struct BitmapResource {
    int line;
    uint32_t id;
    ImageSource source;  // one size at most
};

struct DialogControl {
    std::u16string class_name;  // empty when `class_atom` names a system class
    uint16_t class_atom = 0;
    uint16_t id = 0;
    std::u16string text;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint32_t style = 0;
    uint32_t exstyle = 0;
};

struct DialogResource {
    int line;
    uint32_t id;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint32_t style = 0;
    uint32_t exstyle = 0;
    std::u16string class_name;
    std::u16string caption;
    bool has_font = false;
    uint16_t font_size = 0;
    std::u16string font_face;
    std::vector<DialogControl> controls;
};

struct Accelerator {
    uint8_t flags;
    uint16_t key;
    uint16_t command;
};

struct AcceleratorResource {
    int line;
    uint32_t id;
    std::vector<Accelerator> entries;
};

// Raw bytes: either a whole file or the bytes listed in the script.
struct RcdataResource {
    int line;
    uint32_t id;
    std::filesystem::path path;  // empty when `bytes` holds the data
    std::vector<uint8_t> bytes;
};

struct Script {
    std::filesystem::path file;
    std::vector<std::filesystem::path> headers;  // every header #include read
    std::vector<StringResource> strings;
    std::vector<IconResource> icons;
    std::vector<BitmapResource> bitmaps;
    std::vector<DialogResource> dialogs;
    std::vector<AcceleratorResource> accelerators;
    std::vector<RcdataResource> rcdata;
};

}  // namespace devrc
