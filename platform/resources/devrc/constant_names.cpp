/*
 * Maps the platform's constant names that a script may write to their numbers, using two fixed
 * tables searched by exact, case-sensitive name. StyleValue searches the style table and returns a
 * 32-bit value; VirtualKeyValue searches the key table and narrows the result to 16 bits. A name
 * not in a table gives no value rather than an error, leaving the caller to report it.
 */
#include "constant_names.h"

#include <algorithm>
#include <array>
#include <utility>

namespace devrc {
namespace {

using Named = std::pair<std::string_view, uint32_t>;

// One flat table holds every style family, so a value does not identify its name: WS_OVERLAPPED,
// BS_PUSHBUTTON, ES_LEFT, SS_LEFT and SBS_HORZ are all 0, and WS_EX_STATICEDGE equals WS_GROUP.
// WS_CAPTION is WS_BORDER and WS_DLGFRAME together (0x00C00000).
constexpr std::array kStyles{
    Named{"WS_OVERLAPPED", 0x00000000},
    Named{"WS_POPUP", 0x80000000},
    Named{"WS_CHILD", 0x40000000},
    Named{"WS_VISIBLE", 0x10000000},
    Named{"WS_DISABLED", 0x08000000},
    Named{"WS_CLIPSIBLINGS", 0x04000000},
    Named{"WS_CLIPCHILDREN", 0x02000000},
    Named{"WS_CAPTION", 0x00C00000},
    Named{"WS_BORDER", 0x00800000},
    Named{"WS_DLGFRAME", 0x00400000},
    Named{"WS_VSCROLL", 0x00200000},
    Named{"WS_HSCROLL", 0x00100000},
    Named{"WS_SYSMENU", 0x00080000},
    Named{"WS_THICKFRAME", 0x00040000},
    Named{"WS_GROUP", 0x00020000},
    Named{"WS_TABSTOP", 0x00010000},
    Named{"WS_EX_DLGMODALFRAME", 0x00000001},
    Named{"WS_EX_TOPMOST", 0x00000008},
    Named{"WS_EX_WINDOWEDGE", 0x00000100},
    Named{"WS_EX_CLIENTEDGE", 0x00000200},
    Named{"WS_EX_CONTEXTHELP", 0x00000400},
    Named{"WS_EX_STATICEDGE", 0x00020000},
    Named{"DS_ABSALIGN", 0x0001},
    Named{"DS_SYSMODAL", 0x0002},
    Named{"DS_LOCALEDIT", 0x0020},
    Named{"DS_SETFONT", 0x0040},
    Named{"DS_MODALFRAME", 0x0080},
    Named{"DS_NOIDLEMSG", 0x0100},
    Named{"DS_SETFOREGROUND", 0x0200},
    Named{"DS_CENTER", 0x0800},
    Named{"BS_PUSHBUTTON", 0x0000},
    Named{"BS_DEFPUSHBUTTON", 0x0001},
    Named{"BS_CHECKBOX", 0x0002},
    Named{"BS_AUTOCHECKBOX", 0x0003},
    Named{"BS_RADIOBUTTON", 0x0004},
    Named{"BS_3STATE", 0x0005},
    Named{"BS_AUTO3STATE", 0x0006},
    Named{"BS_GROUPBOX", 0x0007},
    Named{"BS_AUTORADIOBUTTON", 0x0009},
    Named{"BS_OWNERDRAW", 0x000B},
    Named{"BS_LEFTTEXT", 0x0020},
    Named{"BS_LEFT", 0x0100},
    Named{"BS_RIGHT", 0x0200},
    Named{"BS_CENTER", 0x0300},
    Named{"BS_MULTILINE", 0x2000},
    Named{"BS_NOTIFY", 0x4000},
    Named{"ES_LEFT", 0x0000},
    Named{"ES_CENTER", 0x0001},
    Named{"ES_RIGHT", 0x0002},
    Named{"ES_MULTILINE", 0x0004},
    Named{"ES_UPPERCASE", 0x0008},
    Named{"ES_LOWERCASE", 0x0010},
    Named{"ES_PASSWORD", 0x0020},
    Named{"ES_AUTOVSCROLL", 0x0040},
    Named{"ES_AUTOHSCROLL", 0x0080},
    Named{"ES_NOHIDESEL", 0x0100},
    Named{"ES_READONLY", 0x0800},
    Named{"ES_WANTRETURN", 0x1000},
    Named{"ES_NUMBER", 0x2000},
    Named{"SS_LEFT", 0x0000},
    Named{"SS_CENTER", 0x0001},
    Named{"SS_RIGHT", 0x0002},
    Named{"SS_ICON", 0x0003},
    Named{"SS_BITMAP", 0x000E},
    Named{"SS_LEFTNOWORDWRAP", 0x000C},
    Named{"SS_NOPREFIX", 0x0080},
    Named{"SS_NOTIFY", 0x0100},
    Named{"SS_CENTERIMAGE", 0x0200},
    Named{"LBS_NOTIFY", 0x0001},
    Named{"LBS_SORT", 0x0002},
    Named{"LBS_NOINTEGRALHEIGHT", 0x0100},
    Named{"LBS_HASSTRINGS", 0x0040},
    Named{"CBS_DROPDOWN", 0x0002},
    Named{"CBS_DROPDOWNLIST", 0x0003},
    Named{"CBS_SORT", 0x0100},
    Named{"CBS_AUTOHSCROLL", 0x0040},
    Named{"SBS_HORZ", 0x0000},
    Named{"SBS_VERT", 0x0001},
};

// Only these thirty names are known; any other VK_ name gives no value.
constexpr std::array kVirtualKeys{
    Named{"VK_BACK", 0x08},   Named{"VK_TAB", 0x09},     Named{"VK_RETURN", 0x0D},
    Named{"VK_SHIFT", 0x10},  Named{"VK_CONTROL", 0x11}, Named{"VK_MENU", 0x12},
    Named{"VK_ESCAPE", 0x1B}, Named{"VK_SPACE", 0x20},   Named{"VK_PRIOR", 0x21},
    Named{"VK_NEXT", 0x22},   Named{"VK_END", 0x23},     Named{"VK_HOME", 0x24},
    Named{"VK_LEFT", 0x25},   Named{"VK_UP", 0x26},      Named{"VK_RIGHT", 0x27},
    Named{"VK_DOWN", 0x28},   Named{"VK_INSERT", 0x2D},  Named{"VK_DELETE", 0x2E},
    Named{"VK_F1", 0x70},     Named{"VK_F2", 0x71},      Named{"VK_F3", 0x72},
    Named{"VK_F4", 0x73},     Named{"VK_F5", 0x74},      Named{"VK_F6", 0x75},
    Named{"VK_F7", 0x76},     Named{"VK_F8", 0x77},      Named{"VK_F9", 0x78},
    Named{"VK_F10", 0x79},    Named{"VK_F11", 0x7A},     Named{"VK_F12", 0x7B},
};

// N comes from the array's size, so either table can be passed; class template argument deduction
// gives both arrays the element type Named.
template <size_t N>
std::optional<uint32_t> Lookup(const std::array<Named, N>& table, std::string_view name) {
    // A linear scan returns the first entry with an equal name; the tables are small and unsorted,
    // so a binary search would need them reordered.
    auto it = std::find_if(table.begin(), table.end(),
                           [name](const Named& entry) { return entry.first == name; });
    if (it == table.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace

std::optional<uint32_t> StyleValue(std::string_view name) {
    // A missing name yields nullopt, while a name whose value is 0, like WS_OVERLAPPED, yields a
    // present 0, so callers must test presence and not the value.
    return Lookup(kStyles, name);
}

std::optional<uint16_t> VirtualKeyValue(std::string_view name) {
    std::optional<uint32_t> value = Lookup(kVirtualKeys, name);
    if (!value) {
        return std::nullopt;
    }
    // Every code in kVirtualKeys is at most 0x7B, so the cast to 16 bits never changes a value.
    return static_cast<uint16_t>(*value);
}

}  // namespace devrc
