/*
 * Paints the desktop pixels of a dirty region onto a canvas over the screen that is given the
 * region's rectangles. The Today background covers the whole screen first, and the taskbar strip
 * is drawn over its top band afterwards, so the strip wins where the two meet. Text uses the
 * system font at the default em size, bold or regular. When the font library finds no such font,
 * that text is skipped and the shapes still paint. Clock and date strings are built from the
 * SYSTEMTIME in DesktopLook and widened from ASCII to code points.
 */
#include "shell/desktop_painter.h"

#include <string>

#include "base/utf.h"
#include "gdi/canvas.h"
#include "gdi/gdi.h"
#include "gdi/icon_painter.h"
#include "gdi/text_painter.h"
#include "shell/taskbar.h"

namespace device {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kDateInk = 0x404040;
constexpr uint32_t kKeyInk = 0x606060;

// Widens each byte to one code point, which is right only for ASCII text such as the number
// strings and the fixed English names used here.
std::u32string Ascii(const std::string& text) {
    return std::u32string(text.begin(), text.end());
}

// The hour has no padding and the minute is padded to two digits: 9 h 5 min gives "9:05", and 14 h
// 30 min gives "14:30".
std::u32string ClockText(const SYSTEMTIME& time) {
    std::string text = std::to_string(time.wHour) + ":";
    if (time.wMinute < 10) {
        text += "0";
    }
    return Ascii(text + std::to_string(time.wMinute));
}

// Gives "weekday, month day, year" with the names taken from the tables.
std::u32string DateText(const SYSTEMTIME& time) {
    static constexpr const char* kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    static constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
    // An out-of-range weekday or month gives an empty line instead of reading past the end of
    // kDays or kMonths.
    if (time.wDayOfWeek > 6 || time.wMonth < 1 || time.wMonth > 12) {
        return U"";
    }
    return Ascii(std::string(kDays[time.wDayOfWeek]) + ", " + kMonths[time.wMonth - 1] + " " +
                 std::to_string(time.wDay) + ", " + std::to_string(time.wYear));
}

std::shared_ptr<RasterFont> SystemFont(Gdi& gdi, bool bold) {
    // A negative lfHeight asks for a character height in pixels rather than a cell height. The
    // result may be null when no font matches.
    LOGFONTW font{};
    font.lfHeight = -FontLibrary::kDefaultEmPixels;
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    return gdi.Fonts().Find(font);
}

// Integer division rounds down: a 16-pixel cell in a 26-pixel bar would start at row 5.
int CentredTop(const RasterFont& font) {
    return (Taskbar::kHeight - font.CellHeight()) / 2;
}

// The start icon: a white frame around a white square, drawn by the device
// itself so that it needs no resource.
void PaintStartIcon(Canvas& canvas) {
    // The three fills nest. The white square is cut back to the strip colour, leaving a one-pixel
    // white frame, and a smaller white square goes back in the middle. Coordinates are absolute
    // screen pixels.
    canvas.FillRect({4, 5, 20, 21}, kWhite);
    canvas.FillRect({5, 6, 19, 20}, DesktopPainter::kStripPixel);
    canvas.FillRect({8, 9, 16, 17}, kWhite);
}

void PaintStrip(Gdi& gdi, Canvas& canvas, const DesktopLook& look) {
    canvas.FillRect(Taskbar::kStrip, DesktopPainter::kStripPixel);
    if (look.parts.start_icon) {
        PaintStartIcon(canvas);
        if (const std::shared_ptr<RasterFont> bold = SystemFont(gdi, true)) {
            PaintText(canvas, *bold, 24, CentredTop(*bold), U"Start", kWhite);
        }
    }
    // Each icon's slot comes from its index and the icon count, so a null entry leaves its slot
    // empty instead of moving the others along.
    for (size_t i = 0; i < look.tray.size(); ++i) {
        if (look.tray[i]) {
            const RECT place = Taskbar::TrayIconRect(i, look.tray.size());
            PaintIcon(canvas, *look.tray[i], place.left, place.top, Taskbar::kTrayIconSize,
                      Taskbar::kTrayIconSize, IconLayer::Blended);
        }
    }
    if (const std::shared_ptr<RasterFont> regular = SystemFont(gdi, false)) {
        const std::u32string clock = ClockText(look.time);
        // The clock is right-aligned: it starts its own measured width left of kClock.right.
        PaintText(canvas, *regular, Taskbar::kClock.right - TextWidth(*regular, clock),
                  CentredTop(*regular), clock, kWhite);
    }
}

// A key cap with three rows of keys: the button that opens the input panel.
void PaintInputPanelButton(Canvas& canvas) {
    const RECT& cap = DesktopPainter::kInputPanelButton;
    canvas.FillRect(cap, kKeyInk);
    // The inner white fill leaves a one-pixel ink border around the cap.
    canvas.FillRect({cap.left + 1, cap.top + 1, cap.right - 1, cap.bottom - 1}, kWhite);
    // Keys are 2 by 2 pixels every 4 pixels, each kept 2 pixels inside the white. For the 24 by 18
    // button this gives rows starting 302, 306 and 310 and five keys per row, starting at 215
    // through 231.
    for (LONG row = cap.top + 4; row + 2 < cap.bottom - 2; row += 4) {
        for (LONG key = cap.left + 3; key + 2 < cap.right - 2; key += 4) {
            canvas.FillRect({key, row, key + 2, row + 2}, kKeyInk);
        }
    }
}

void PaintToday(Gdi& gdi, Canvas& canvas, const DesktopLook& look) {
    canvas.FillRect({0, 0, Gdi::kScreenWidth, Gdi::kScreenHeight}, DesktopPainter::kTodayPixel);
    // The date starts 6 pixels below the taskbar height, so it is visible whether or not the strip
    // is painted.
    const int top = Taskbar::kHeight + 6;
    if (const std::shared_ptr<RasterFont> font = SystemFont(gdi, true)) {
        PaintText(canvas, *font, 6, top, DateText(look.time), kDateInk);
        // The rule sits 3 pixels below the date's text cell and is one pixel high. The owner line
        // starts 6 pixels below it.
        const int rule = top + font->CellHeight() + 3;
        canvas.FillRect({6, rule, Gdi::kScreenWidth - 6, rule + 1}, DesktopPainter::kStripPixel);
        if (!look.owner.empty()) {
            PaintText(canvas, *font, 6, rule + 6, U"Owner: " + CodePointsFromUtf16(look.owner),
                      kDateInk);
        }
    }
    if (look.parts.sip_button) {
        PaintInputPanelButton(canvas);
    }
}

}  // namespace

void DesktopPainter::Paint(Gdi& gdi, const std::vector<RECT>& region, const DesktopLook& look) {
    Canvas canvas(gdi.Screen(), {0, 0}, region);
    // Today must come first: it fills the whole screen and would otherwise paint over the strip.
    PaintToday(gdi, canvas, look);
    if (look.parts.taskbar) {
        PaintStrip(gdi, canvas, look);
    }
}

}  // namespace device
