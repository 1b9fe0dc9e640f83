/*
 * Lays out the text of a DrawTextW call as positioned lines. SplitLines breaks the text at
 * newlines, or keeps it whole for DT_SINGLELINE; WrapLine can then split each line between words
 * to fit the box; LayOutText places each resulting line by the alignment flags. Widths come from
 * TextWidth, so a line's laid-out width matches what PaintText later draws. Positions are computed
 * in long and clamped back into int through ToInt.
 */
#include "gdi/text_layout.h"

#include <algorithm>
#include <climits>

#include "gdi/text_painter.h"
#include "wingdi.h"

namespace device {
namespace {

// With `singleLine`, "\r" and "\n" stay in the one line as characters. Otherwise the text is split
// at each "\n" and every "\r" is dropped, so "a\r\nb" gives "a" and "b". Empty text still gives
// one empty line, and a trailing "\n" adds an empty line at the end.
std::vector<std::u32string> SplitLines(std::u32string_view text, bool singleLine) {
    if (singleLine)
        return {std::u32string(text)};
    std::vector<std::u32string> lines(1);
    for (const char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
        } else if (c != U'\r') {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// Breaks between words so that lines fit `width` where they can; a word wider
// than `width` gets a line of its own.
std::vector<std::u32string> WrapLine(RasterFont& font, const std::u32string& line, int width) {
    std::vector<std::u32string> wrapped;
    std::u32string current;
    size_t at = 0;
    while (at < line.size()) {
        // When no space is left, find returns npos, which the min turns into the line's end; `at`
        // then passes the end and the loop stops.
        const size_t wordEnd = std::min(line.find(U' ', at), line.size());
        const std::u32string word = line.substr(at, wordEnd - at);
        // Consecutive spaces give empty words, which keep their spaces in the joined line.
        const std::u32string candidate = current.empty() ? word : current + U' ' + word;
        // The first word of a line never breaks, so a word wider than `width` stands alone, and a
        // negative width puts each word on its own line.
        if (!current.empty() && TextWidth(font, candidate) > width) {
            wrapped.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        at = wordEnd + 1;
    }
    // The last line is always kept, so an empty input gives one empty line.
    wrapped.push_back(current);
    return wrapped;
}

int ToInt(long value) {
    // Clamps to the int range, e.g. a position 10 past INT_MAX becomes INT_MAX.
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

}  // namespace

TextLayout LayOutText(RasterFont& font, std::u32string_view text, const RECT& rect, UINT format) {
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    // Positions are worked out in long: the rectangle may span all of LONG.
    const long boxWidth = static_cast<long>(rect.right) - rect.left;
    std::vector<std::u32string> lines;
    for (std::u32string& line : SplitLines(text, singleLine)) {
        if ((format & DT_WORDBREAK) != 0 && !singleLine) {
            for (std::u32string& piece :
                 WrapLine(font, line, static_cast<int>(std::min<long>(boxWidth, INT_MAX))))
                lines.push_back(std::move(piece));
        } else {
            lines.push_back(std::move(line));
        }
    }
    TextLayout layout;
    const int lineHeight = font.CellHeight();
    // This counts the lines after wrapping, e.g. "one\ntwo" at a 13-pixel cell gives 26.
    layout.height = lineHeight * static_cast<int>(lines.size());
    long top = rect.top;
    // Vertical alignment applies only to a single line; several lines always start at rect.top.
    // For example, top 30, bottom 47 and a 13-pixel cell give 30 + (17 - 13) / 2 = 32.
    if (singleLine && (format & DT_VCENTER) != 0)
        top = rect.top + (static_cast<long>(rect.bottom) - rect.top - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM) != 0)
        top = static_cast<long>(rect.bottom) - lineHeight;
    for (std::u32string& line : lines) {
        TextLine placed;
        placed.width = TextWidth(font, line);
        long x = rect.left;
        if ((format & DT_CENTER) != 0)
            x = rect.left + (boxWidth - placed.width) / 2;
        else if ((format & DT_RIGHT) != 0)
            x = static_cast<long>(rect.right) - placed.width;
        placed.x = ToInt(x);
        placed.top = ToInt(top);
        placed.text = std::move(line);
        layout.width = std::max(layout.width, placed.width);
        layout.lines.push_back(std::move(placed));
        top += lineHeight;
    }
    return layout;
}

}  // namespace device
