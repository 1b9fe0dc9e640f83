// Paints the desktop, what lies below every window: the Today background and
// the taskbar strip across the top (start icon, notification icons, clock),
// each part unless the foreground window asked for it to be hidden.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/shell.h"
#include "windows.h"

namespace device {

class Gdi;
struct Icon;

struct DesktopLook {
    TaskbarParts parts;
    SYSTEMTIME time{};
    // The notification area in the order the icons were added; an icon
    // added without a picture is null (its place stays empty).
    std::vector<std::shared_ptr<const Icon>> tray;
    // The owner's name from the owner record; empty for none.
    std::u16string owner;
};

class DesktopPainter {
  public:
    static constexpr uint32_t kStripPixel = 0x1A3E8C;
    static constexpr uint32_t kTodayPixel = 0xFFFFFF;
    // The input-panel button, in the bottom right corner of the screen.
    static constexpr RECT kInputPanelButton = {212, 298, 236, 316};

    // Paints the screen pixels of `region` that belong to the desktop.
    // Requires the drawing lock.
    static void Paint(Gdi& gdi, const std::vector<RECT>& region, const DesktopLook& look);
};

}  // namespace device
