// The device's typeface, Tahoma, in its regular and bold files, and the
// rendered sizes of it that fonts share. Every logical font maps onto it:
// weights of 600 and above use the bold file.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gdi/raster_font.h"
#include "wingdi.h"

namespace device {

class FontLibrary {
  public:
    // Em size of a logical font with height 0: the system font, 8 points at
    // the screen's 96 pixels per inch.
    static constexpr int kDefaultEmPixels = 11;
    // Larger requests are drawn at this size: more than the screen is tall.
    static constexpr int kMaxEmPixels = 400;

    // Reads the typeface files from host folder `folder` when first needed.
    explicit FontLibrary(std::string folder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The rendered size for `font` (negative lfHeight: em size in pixels;
    // positive: line cell height), or nullptr when the typeface cannot be read.
    std::shared_ptr<RasterFont> Find(const LOGFONTW& font);

  private:
    const std::vector<unsigned char>* File(bool bold);

    std::string folder_;
    struct FT_LibraryRec_* library_ = nullptr;
    std::vector<unsigned char> files_[2];
    bool tried_[2] = {false, false};
    std::map<std::pair<int, bool>, std::shared_ptr<RasterFont>> sizes_;
};

}  // namespace device
