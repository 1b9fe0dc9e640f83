/*
 * Builds C++ source text by appending lines to a string in a fixed order: a data array for each
 * entry, then for each icon its pixel arrays and image list, a pixel array for each bitmap, then
 * tables that point at those arrays, and last the exported ResourceTable. Array names are built
 * from indexes, so kData3 belongs to entries[3] and kIcon2_1 to image 1 of icon 2; the tables
 * depend on those names matching. Everything except the exported table is inside an anonymous
 * namespace.
 */
#include "source_writer.h"

#include <cstdio>

#include "resources/resource_table.h"

namespace devrc {
namespace {

class SourceText {
  public:
    void Line(std::string_view text) {
        out_ += text;
        out_ += '\n';
    }

    // `values` as `name[]` of `type`, eight hexadecimal values a line.
    template <typename T>
    void Array(std::string_view declaration, const std::vector<T>& values, int digits) {
        out_ += declaration;
        out_ += " = {";
        // The longest item is "0x" plus 8 digits plus ",", which is 11 characters and a NUL.
        char buffer[16];
        for (size_t i = 0; i < values.size(); ++i) {
            // A line break comes before every eighth value, so 10 values put 8 on the first line
            // and 2 on the second.
            out_ += i % 8 == 0 ? "\n    " : " ";
            // %0*x pads each value to `digits` hex digits: 2 for bytes, 4 for char16_t and 8 for
            // pixels.
            std::snprintf(buffer, sizeof buffer, "0x%0*x,", digits,
                          static_cast<unsigned>(values[i]));
            out_ += buffer;
        }
        out_ += "\n};\n";
    }

    // Moves the text out, so it is called once, at the end.
    std::string Take() { return std::move(out_); }

  private:
    std::string out_;
};

// For example PixelsName(2, 1) is "kIcon2_1", the pixel array of image 1 of icon 2.
std::string PixelsName(size_t icon, size_t image) {
    return "kIcon" + std::to_string(icon) + "_" + std::to_string(image);
}

}  // namespace

std::string WriteSource(const CompiledResources& resources, std::string_view scriptName) {
    SourceText out;
    out.Line("// Resources compiled by devrc from " + std::string(scriptName) +
             ": edit the script, not this file.");
    out.Line("#include \"resources/resource_table.h\"");
    out.Line("");
    out.Line("namespace {");
    out.Line("");
    for (size_t i = 0; i < resources.entries.size(); ++i) {
        const CompiledEntry& entry = resources.entries[i];
        std::string name = "kData" + std::to_string(i);
        if (entry.is_text) {
            std::vector<char16_t> text(entry.text.begin(), entry.text.end());
            // The array holds a terminating NUL, but the size written to kEntries does not count
            // it.
            text.push_back(u'\0');
            out.Array("const char16_t " + name + "[]", text, 4);
        } else {
            std::vector<uint8_t> bytes = entry.bytes;
            if (bytes.empty()) {
                bytes.push_back(0);  // an array needs an element; the size says 0
            }
            out.Array("alignas(8) const unsigned char " + name + "[]", bytes, 2);
        }
    }
    for (size_t i = 0; i < resources.icons.size(); ++i) {
        const CompiledIcon& icon = resources.icons[i];
        for (size_t k = 0; k < icon.images.size(); ++k) {
            out.Array("const uint32_t " + PixelsName(i, k) + "[]", icon.images[k].pixels, 8);
        }
        out.Line("const device::ResourceImage kIcon" + std::to_string(i) + "[] = {");
        for (size_t k = 0; k < icon.images.size(); ++k) {
            out.Line("    {" + std::to_string(icon.images[k].width) + ", " +
                     std::to_string(icon.images[k].height) + ", " + PixelsName(i, k) + "},");
        }
        out.Line("};");
    }
    for (size_t i = 0; i < resources.bitmaps.size(); ++i) {
        out.Array("const uint32_t kBitmap" + std::to_string(i) + "[]",
                  resources.bitmaps[i].image.pixels, 8);
    }
    out.Line("");
    // Each table is written only when it has rows; part() then gives nullptr for the tables that
    // were left out.
    if (!resources.entries.empty()) {
        out.Line("const device::ResourceEntry kEntries[] = {");
        for (size_t i = 0; i < resources.entries.size(); ++i) {
            const CompiledEntry& entry = resources.entries[i];
            // Text size is in bytes without the NUL: "OK" is 2 char16_t, which gives 4, while its
            // array holds 3 values.
            size_t size = entry.is_text ? entry.text.size() * sizeof(char16_t) : entry.bytes.size();
            out.Line("    {" + std::to_string(entry.type) + ", " + std::to_string(entry.id) + ", " +
                     std::to_string(size) + ", kData" + std::to_string(i) + "},");
        }
        out.Line("};");
    }
    if (!resources.icons.empty()) {
        out.Line("const device::ResourceIcon kIcons[] = {");
        for (size_t i = 0; i < resources.icons.size(); ++i) {
            out.Line("    {" + std::to_string(resources.icons[i].id) + ", " +
                     std::to_string(resources.icons[i].images.size()) + ", kIcon" +
                     std::to_string(i) + "},");
        }
        out.Line("};");
    }
    if (!resources.bitmaps.empty()) {
        out.Line("const device::ResourceBitmap kBitmaps[] = {");
        for (size_t i = 0; i < resources.bitmaps.size(); ++i) {
            const Image& image = resources.bitmaps[i].image;
            out.Line("    {" + std::to_string(resources.bitmaps[i].id) + ", {" +
                     std::to_string(image.width) + ", " + std::to_string(image.height) +
                     ", kBitmap" + std::to_string(i) + "}},");
        }
        out.Line("};");
    }
    out.Line("");
    out.Line("}  // namespace");
    out.Line("");
    // Gives the count and array pair for one table, with nullptr when the count is 0.
    auto part = [](size_t count, const char* array) {
        return std::to_string(count) + ", " + (count == 0 ? "nullptr" : array);
    };
    // The symbol name and version come from resource_table.h, which the device side also uses;
    // extern "C" keeps the name unmangled and default visibility exports it.
    out.Line("extern \"C\" __attribute__((visibility(\"default\"))) const device::ResourceTable " +
             std::string(device::kResourceTableSymbol) + " = {");
    out.Line("    " + std::to_string(device::kResourceTableVersion) + ",");
    out.Line("    " + part(resources.entries.size(), "kEntries") + ",");
    out.Line("    " + part(resources.icons.size(), "kIcons") + ",");
    out.Line("    " + part(resources.bitmaps.size(), "kBitmaps") + ",");
    out.Line("};");
    return out.Take();
}

}  // namespace devrc
