/*
 * Maps logical fonts onto shared rendered sizes of the typeface. Each of the two files is read on
 * first need, and FreeType is started on the first lookup that has a file. Rendered sizes are
 * cached by em size and boldness. Find resolves the file, the library and an em size, then reuses
 * or opens a RasterFont.
 */
#include "gdi/font_library.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace device {
namespace {

constexpr const char* kFileNames[2] = {"tahoma.ttf", "tahomabd.ttf"};

std::vector<unsigned char> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

FontLibrary::FontLibrary(std::string folder) : folder_(std::move(folder)) {}

FontLibrary::~FontLibrary() {
    // The cached sizes were opened with library_, so they are released before the library is shut
    // down.
    sizes_.clear();
    if (library_ != nullptr)
        FT_Done_FreeType(library_);
}

const std::vector<unsigned char>* FontLibrary::File(bool bold) {
    const int index = bold ? 1 : 0;
    // A failed read is not retried. The vector stays empty, so File keeps returning nullptr.
    if (!tried_[index]) {
        tried_[index] = true;
        files_[index] = ReadWholeFile(folder_ + "/" + kFileNames[index]);
    }
    return files_[index].empty() ? nullptr : &files_[index];
}

std::shared_ptr<RasterFont> FontLibrary::Find(const LOGFONTW& font) {
    const bool bold = font.lfWeight >= FW_SEMIBOLD;
    const std::vector<unsigned char>* file = File(bold);
    if (file == nullptr)
        return nullptr;
    // A failed initialisation leaves library_ null, so the next Find tries again.
    if (library_ == nullptr && FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        return nullptr;
    }
    // lfHeight -16 gives em 16, and 0 keeps 11. A value of 30 asks RasterFont for the em whose
    // line cell is 30 pixels, with requests capped at 400 first.
    long em = kDefaultEmPixels;
    if (font.lfHeight < 0)
        em = -static_cast<long>(font.lfHeight);
    if (font.lfHeight > 0)
        em = RasterFont::EmForCell(library_, *file, std::min<LONG>(font.lfHeight, kMaxEmPixels));
    // For example, lfHeight -1000 renders at 400, and the lower bound of 1 keeps the em positive.
    em = std::clamp<long>(em, 1, kMaxEmPixels);
    const auto key = std::make_pair(static_cast<int>(em), bold);
    if (auto found = sizes_.find(key); found != sizes_.end())
        return found->second;
    std::shared_ptr<RasterFont> size = RasterFont::Open(library_, *file, key.first);
    // A size that fails to open is not cached, so it is tried again on the next request.
    if (size != nullptr)
        sizes_.emplace(key, size);
    return size;
}

}  // namespace device
