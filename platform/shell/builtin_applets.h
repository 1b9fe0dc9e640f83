// The Settings window's own entries, listed before the control-panel
// libraries. Each row names the entry, draws its picture and opens its
// screen on the shell's thread; a part of the shell that brings a screen of
// its own adds its row here.
#pragma once

#include <span>
#include <string_view>

#include "windows.h"

namespace device {

class ShellSession;

struct BuiltinApplet {
    std::u16string_view name;
    std::u16string_view info;
    // Draws the 32 x 32 picture at x, y (16 x 16 when `small`).
    void (*paint_icon)(HDC dc, int x, int y, bool small);
    void (*open)(ShellSession& session);
};

std::span<const BuiltinApplet> BuiltinApplets();

}  // namespace device
