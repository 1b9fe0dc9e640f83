/*
 * Serialises a parsed dialog into the winres.h template layout. A DLGTEMPLATE header comes first,
 * followed by the menu, class, caption and optional font. Each control then follows as a
 * 4-byte-aligned DLGITEMTEMPLATE with its class, text and creation-data words. TemplateBuilder
 * appends raw bytes in host byte order, and Take drains it once.
 */
#include "dialog_encoder.h"

#include <cstring>

#include "winres.h"

namespace devrc {
namespace {

class TemplateBuilder {
  public:
    template <typename T>
    void Put(const T& value) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        bytes_.insert(bytes_.end(), bytes, bytes + sizeof value);
    }
    void PutWord(uint16_t word) { Put(word); }
    void PutText(const std::u16string& text) {
        for (char16_t c : text) {
            PutWord(static_cast<uint16_t>(c));
        }
        PutWord(0);
    }
    // Pads with zero bytes to the next multiple of 4: size 22 becomes 24, and 24 stays 24.
    void AlignTo4() { bytes_.resize((bytes_.size() + 3) / 4 * 4, 0); }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<uint8_t> bytes_;
};

// 0xFFFF in a class field means the next word is a numeric class atom, not a name.
constexpr uint16_t kAtomMarker = 0xFFFF;

}  // namespace

std::vector<uint8_t> EncodeDialog(const DialogResource& dialog) {
    TemplateBuilder out;
    DLGTEMPLATE header{};
    header.style = dialog.style;
    header.dwExtendedStyle = dialog.exstyle;
    header.cdit = static_cast<WORD>(dialog.controls.size());
    header.x = dialog.x;
    header.y = dialog.y;
    header.cx = dialog.cx;
    header.cy = dialog.cy;
    out.Put(header);
    out.PutWord(0);  // no menu
    // A single 0 word selects the default dialog class.
    if (dialog.class_name.empty()) {
        out.PutWord(0);
    } else {
        out.PutText(dialog.class_name);
    }
    out.PutText(dialog.caption);
    if (dialog.has_font) {
        out.PutWord(dialog.font_size);
        out.PutText(dialog.font_face);
    }
    for (const DialogControl& control : dialog.controls) {
        // Each item header must start on a 4-byte boundary, while the strings before it may end on
        // any even offset.
        out.AlignTo4();
        DLGITEMTEMPLATE item{};
        item.style = control.style;
        item.dwExtendedStyle = control.exstyle;
        item.x = control.x;
        item.y = control.y;
        item.cx = control.cx;
        item.cy = control.cy;
        item.id = control.id;
        out.Put(item);
        if (control.class_name.empty()) {
            out.PutWord(kAtomMarker);
            out.PutWord(control.class_atom);
        } else {
            out.PutText(control.class_name);
        }
        out.PutText(control.text);
        out.PutWord(0);  // no creation data
    }
    return out.Take();
}

}  // namespace devrc
