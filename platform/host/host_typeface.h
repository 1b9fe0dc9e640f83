// The device's own typeface lent to a host for its own pictures (the
// window's notices over the drawn body), so that a front end writes as the
// device does without reaching into the device's drawing side. No device
// needs to be open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace device {

class FontLibrary;
class RasterFont;

// A line of text at (x, top of its cell) in pixels of the host's picture.
struct TextRun {
    int x = 0;
    int y = 0;
    std::u32string text;
    bool bold = false;
    uint32_t colour = 0;  // 0x00RRGGBB
};

class HostTypeface {
  public:
    // The system font, regular and bold, read once for the life of the
    // program.
    static const HostTypeface& Get();

    // False when the typeface cannot be read: nothing is painted then.
    bool Ready() const { return regular_ != nullptr && bold_ != nullptr; }
    // The height of a line (its cell and a little room); a guess when the
    // typeface cannot be read.
    int LineHeight() const;
    int Width(std::u32string_view text, bool bold) const;
    // Paints `runs` over `frame` (width x height pixels, 0x00RRGGBB, rows top
    // to bottom), clipped to it.
    void Paint(std::vector<uint32_t>& frame, int width, int height,
               const std::vector<TextRun>& runs) const;

  private:
    HostTypeface();

    // Outlives the fonts it made.
    std::unique_ptr<FontLibrary> library_;
    std::shared_ptr<RasterFont> regular_;
    std::shared_ptr<RasterFont> bold_;
};

// UTF-8 text as the code points the typeface draws.
std::u32string CodePointsOf(std::string_view utf8);

}  // namespace device
