// The input panel: an on-screen keyboard along the bottom of the screen,
// opened and closed by the input-panel button. Its keys type into the focus
// window exactly as the host's keyboard does (WM_KEYDOWN, WM_CHAR, WM_KEYUP);
// the panel never takes the foreground or the focus. It runs in a process of
// the shell's own, started at its first opening.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "windef.h"

namespace device {

class MachineCore;

// What a key of the panel does.
enum class PanelKeyKind { Character, Shift, Caps, Left, Right, Delete };

struct PanelKey {
    PanelKeyKind kind;
    // For a Character key: what it types, plain and shifted, and what it
    // shows when that differs; for the others the label.
    char16_t plain;
    char16_t shifted;
    std::u16string_view label;
    // Width in eighths of a row's 16-pixel height (a letter is 2).
    int width;
};

class InputPanel {
  public:
    static constexpr const char16_t* kClassName = u"SipWndClass";
    static constexpr const char16_t* kTitle = u"Input Panel";
    // Above the bottom 26 rows, where the input-panel button stays.
    static constexpr RECT kArea = {0, 214, 240, 294};
    static constexpr int kRowHeight = 16;
    static constexpr int kUnit = 8;

    // The keys of row 0 to 4, left to right.
    static std::span<const PanelKey> Row(size_t row);
    static constexpr size_t kRows = 5;
    // A key's rectangle in the panel's client coordinates.
    static RECT KeyRect(size_t row, size_t index);

    // Whether the screen point is on the input-panel button as the desktop
    // shows it now. Must be called without the kernel lock.
    static bool OnButton(MachineCore& machine, LONG x, LONG y);
    // The button's tap: opens the panel, or closes it when it is open.
    // Must be called without the kernel lock.
    static void Toggle(MachineCore& machine);
};

}  // namespace device
