/*
 * Parses and writes pen text. ParsePenText splits the text into lines, skips blank and comment
 * lines, and hands each other line to ParseLine, which reads four integers through NextInt and
 * range-checks them before building a PenEvent; the first bad line stops parsing. LoadPenFile adds
 * reading with messages naming file and line, and FormatPenText writes events back in the layout
 * ParseLine reads.
 */
#include "tools/sigio/PenFile.h"

#include <charconv>

#include "tools/sigio/TextFile.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Reads the next whitespace-separated integer of `line` from `pos`.
bool NextInt(std::string_view line, size_t& pos, int64_t& value) {
    while (pos < line.size() && IsBlank(line[pos])) {
        ++pos;
    }
    const char* first = line.data() + pos;
    const char* last = line.data() + line.size();
    // from_chars takes a leading minus but not a plus, and fails on an empty rest or a value
    // beyond int64, so a missing field fails here.
    const auto [end, error] = std::from_chars(first, last, value);
    // The number must end at the line's end or at a blank: "1.5" or "0,1" stops at a non-blank
    // character and the line is rejected.
    if (error != std::errc{} || (end != last && !IsBlank(*end))) {
        return false;
    }
    pos += static_cast<size_t>(end - first);
    return true;
}

bool ParseLine(std::string_view line, PenEvent& event) {
    size_t pos = 0;
    int64_t kind = 0;
    int64_t x = 0;
    int64_t y = 0;
    int64_t t = 0;
    if (!NextInt(line, pos, kind) || !NextInt(line, pos, x) || !NextInt(line, pos, y) ||
        !NextInt(line, pos, t)) {
        return false;
    }
    while (pos < line.size() && IsBlank(line[pos])) {
        ++pos;
    }
    // t may range from -2^31 to 2^32 - 1 because the cast to uint32 wraps negatives, e.g. -1
    // becomes 4294967295. A fifth field leaves pos short of the line's end and fails.
    if (pos != line.size() || kind < 0 || kind > 2 || x < INT32_MIN || x > INT32_MAX ||
        y < INT32_MIN || y > INT32_MAX || t < INT32_MIN || t > UINT32_MAX) {
        return false;
    }
    event = PenEvent{static_cast<PenKind>(kind), static_cast<int32_t>(x), static_cast<int32_t>(y),
                     static_cast<uint32_t>(t)};
    return true;
}

}  // namespace

int ParsePenText(std::string_view text, std::vector<PenEvent>& events) {
    events.clear();
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still parsed, and a trailing newline leaves text empty,
        // so no extra line is counted.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);

        const size_t first = line.find_first_not_of(" \t\r");
        // '#' marks a comment only as the first non-blank character; " #0 1 2 3" is skipped, but
        // the line counter still advances for skipped lines.
        if (first == std::string_view::npos || line[first] == '#') {
            continue;
        }
        PenEvent event;
        if (!ParseLine(line, event)) {
            return lineNumber;
        }
        events.push_back(event);
    }
    return 0;
}

bool LoadPenFile(const std::filesystem::path& path, std::vector<PenEvent>& events,
                 std::string& error) {
    std::string text;
    if (const TextFileRead read = ReadTextFile(path, text); read != TextFileRead::Read) {
        error = path.string() + ": " + TextFileProblem(read);
        return false;
    }
    if (const int bad = ParsePenText(text, events); bad != 0) {
        error = path.string() + ":" + std::to_string(bad) +
                ": not a pen event (kind x y t, kind 0..2, integers)";
        return false;
    }
    return true;
}

std::string FormatPenText(const std::vector<PenEvent>& events) {
    std::string text;
    for (const PenEvent& e : events) {
        // The kind is written as its integer and t as unsigned, so ParsePenText reads every
        // written event back unchanged.
        text += std::to_string(static_cast<int>(e.kind)) + ' ' + std::to_string(e.x) + ' ' +
                std::to_string(e.y) + ' ' + std::to_string(e.t) + '\n';
    }
    return text;
}
