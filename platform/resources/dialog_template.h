// Reads a dialog template (the layout documented in winres.h) into values the
// window system can create a dialog from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "winres.h"

namespace device {

struct DialogItem {
    DWORD style = 0;
    DWORD exstyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    WORD id = 0;
    WORD class_atom = 0;        // 0x80 button ... 0x85 combo box; 0 when named
    std::u16string class_name;  // when `class_atom` is 0
    std::u16string text;
    WORD text_resource = 0;  // non-zero when the text names a resource instead
    std::vector<uint8_t> creation_data;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exstyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::u16string class_name;  // empty: the dialog class
    std::u16string caption;
    bool has_font = false;  // the style has DS_SETFONT
    WORD font_size = 0;
    std::u16string font_face;
    std::vector<DialogItem> items;

    // The template at `data`, reading no more than `size` bytes; nullopt when
    // it runs past them. A template handed to the API has no size: pass none
    // and the template's own lengths and terminators bound the reading.
    static std::optional<DialogTemplate> Read(const void* data, size_t size = SIZE_MAX);
};

}  // namespace device
