/*
 * Parses a binary dialog template into a DialogTemplate with a cursor that checks bounds on every
 * read. Read follows the layout in order: the fixed DLGTEMPLATE header, the menu, class and
 * caption fields, the font size and face when the style asks for them, then header.cdit items.
 * Each item starts at a 4-byte boundary with a fixed DLGITEMTEMPLATE, then its class and text
 * fields and a creation-data block that starts with its length. Any read that would go past the
 * end makes the whole parse give nullopt.
 */
#include "resources/dialog_template.h"

#include <cstring>

namespace device {
namespace {

// The header style bit that says a font size and face follow the caption.
constexpr DWORD kSetFont = 0x40;
constexpr WORD kOrdinal = 0xFFFF;

// Reads words and structures from a template, never past its size.
class TemplateReader {
  public:
    TemplateReader(const void* data, size_t size)
        : data_(static_cast<const uint8_t*>(data)), size_(size) {}

    template <typename T>
    bool Read(T& value) {
        // pos_ never exceeds size_, so comparing what remains cannot underflow or overflow.
        if (size_ - pos_ < sizeof value) {
            return false;
        }
        // memcpy is used because the data may not be aligned for T.
        std::memcpy(&value, data_ + pos_, sizeof value);
        pos_ += sizeof value;
        return true;
    }

    bool Text(std::u16string& text) {
        // Reads one WORD at a time; running out before a NUL makes it fail.
        for (WORD c = 0; Read(c);) {
            if (c == 0) {
                return true;
            }
            text += static_cast<char16_t>(c);
        }
        return false;
    }

    // A field that is 0 (nothing), 0xFFFF then a number, or a NUL-terminated name.
    bool NameOrNumber(std::u16string& name, WORD& number) {
        WORD first = 0;
        if (!Read(first)) {
            return false;
        }
        if (first == kOrdinal) {
            return Read(number);
        }
        // The first character has already been read, so it is added before the rest of the name.
        if (first != 0) {
            name += static_cast<char16_t>(first);
            return Text(name);
        }
        return true;
    }

    bool Skip(size_t bytes, std::vector<uint8_t>* into) {
        if (size_ - pos_ < bytes) {
            return false;
        }
        if (into != nullptr) {
            into->assign(data_ + pos_, data_ + pos_ + bytes);
        }
        pos_ += bytes;
        return true;
    }

    // Counts from the start of the data: at pos_ 22 it skips (4 - 2) % 4 = 2 bytes, and at 24 it
    // skips 0.
    bool AlignTo4() { return Skip((4 - pos_ % 4) % 4, nullptr); }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace

std::optional<DialogTemplate> DialogTemplate::Read(const void* data, size_t size) {
    if (data == nullptr) {
        return std::nullopt;
    }
    TemplateReader in(data, size);
    DLGTEMPLATE header;
    if (!in.Read(header)) {
        return std::nullopt;
    }
    DialogTemplate dialog;
    dialog.style = header.style;
    dialog.exstyle = header.dwExtendedStyle;
    dialog.x = header.x;
    dialog.y = header.y;
    dialog.cx = header.cx;
    dialog.cy = header.cy;
    std::u16string menuName;
    WORD menu = 0;
    WORD classAtom = 0;
    // The menu field is read only to move past it.
    if (!in.NameOrNumber(menuName, menu) || !in.NameOrNumber(dialog.class_name, classAtom) ||
        !in.Text(dialog.caption)) {
        return std::nullopt;
    }
    dialog.has_font = (header.style & kSetFont) != 0;
    if (dialog.has_font && (!in.Read(dialog.font_size) || !in.Text(dialog.font_face))) {
        return std::nullopt;
    }
    for (WORD i = 0; i < header.cdit; ++i) {
        DialogItem item;
        DLGITEMTEMPLATE fixed;
        WORD extra = 0;
        // The extra word gives the creation data's length in bytes, and that block is copied into
        // the item.
        if (!in.AlignTo4() || !in.Read(fixed) ||
            !in.NameOrNumber(item.class_name, item.class_atom) ||
            !in.NameOrNumber(item.text, item.text_resource) || !in.Read(extra) ||
            !in.Skip(extra, &item.creation_data)) {
            return std::nullopt;
        }
        item.style = fixed.style;
        item.exstyle = fixed.dwExtendedStyle;
        item.x = fixed.x;
        item.y = fixed.y;
        item.cx = fixed.cx;
        item.cy = fixed.cy;
        item.id = fixed.id;
        dialog.items.push_back(std::move(item));
    }
    return dialog;
}

}  // namespace device
