/*
 * Turns pen-file text into timed pen events and prepares them for replay. Load reads a host file
 * and hands its text to Parse, which checks each non-blank line and stops at the first bad one.
 * PenPlacement::Read splits a command-line argument into a file path and an optional offset and
 * delay. Apply then shifts and retimes the parsed events with that placement.
 */
#include "pen_file.h"

#include "host_file.h"
#include "script_tokens.h"
#include "script_values.h"

namespace pocketpc {

PenFileContents PenFile::Parse(std::string_view text) {
    PenFileContents contents;
    int line = 0;
    while (!text.empty()) {
        // The count goes up for skipped lines too, so error messages carry the file's own line
        // numbers.
        ++line;
        const size_t end = text.find('\n');
        const ScriptTokens tokens = SplitScriptLine(text.substr(0, end));
        // A last line with no newline (end is npos) consumes the rest of the text, which ends the
        // loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (tokens.words.empty() && tokens.error.empty()) {
            continue;
        }
        std::optional<int32_t> fields[4];
        if (tokens.error.empty() && tokens.words.size() == 4) {
            for (size_t i = 0; i < 4; ++i) {
                fields[i] = ReadInteger(tokens.words[i]);
            }
        }
        // Kinds 0 to 2 map to PenAction Down, Move and Up in order, and a negative time is
        // refused. A tokenizer error leaves every field empty, so it is reported here too.
        const bool wellFormed = fields[0] && fields[1] && fields[2] && fields[3] &&
                                *fields[0] >= 0 && *fields[0] <= 2 && *fields[3] >= 0;
        if (!wellFormed) {
            contents.error = "line " + std::to_string(line) + ": expected \"kind x y t\"";
        } else if (!IsCoordinate(*fields[1]) || !IsCoordinate(*fields[2])) {
            contents.error = "line " + std::to_string(line) + ": x and y lie from -32768 to 32767";
        } else if (!contents.events.empty() && *fields[3] < contents.events.back().time) {
            contents.error = "line " + std::to_string(line) + ": time goes backwards";
        }
        if (!contents.error.empty()) {
            // A bad line yields no events at all, never the lines read before it.
            contents.events.clear();
            return contents;
        }
        contents.events.push_back(
            {static_cast<PenAction>(*fields[0]), *fields[1], *fields[2], *fields[3]});
    }
    return contents;
}

PenFileContents PenFile::Load(const std::filesystem::path& path) {
    const HostFileText file = ReadHostFile(path);
    if (!file.text) {
        return {{}, file.error};
    }
    return Parse(*file.text);
}

PenPlacement PenPlacement::Read(std::string_view text) {
    PenPlacement placement{std::string(text)};
    const size_t at = text.rfind('@');
    if (at == std::string_view::npos || at == 0) {
        return placement;
    }
    std::vector<std::string_view> numbers;
    for (std::string_view rest = text.substr(at + 1);;) {
        const size_t comma = rest.find(',');
        numbers.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    if (numbers.size() != 2 && numbers.size() != 3) {
        return placement;
    }
    // With only two numbers the delay is 0.
    std::optional<int32_t> values[3] = {ReadInteger(numbers[0]), ReadInteger(numbers[1]),
                                        numbers.size() == 3 ? ReadInteger(numbers[2]) : 0};
    if (!values[0] || !values[1] || !values[2] || *values[2] < 0) {
        return placement;
    }
    return PenPlacement{std::string(text.substr(0, at)), *values[0], *values[1], *values[2]};
}

PenFileContents PenPlacement::Apply(const std::vector<PenEvent>& events) const {
    PenFileContents placed;
    for (const PenEvent& event : events) {
        // Summing in 64 bits keeps an offset such as 32767 + 10 from overflowing before the range
        // check.
        const int64_t x = int64_t{event.x} + dx;
        const int64_t y = int64_t{event.y} + dy;
        if (!IsCoordinate(x) || !IsCoordinate(y)) {
            placed.events.clear();
            placed.error = "the point " + std::to_string(event.x) + "," + std::to_string(event.y) +
                           " moved by " + std::to_string(dx) + "," + std::to_string(dy) +
                           " leaves -32768 to 32767";
            return placed;
        }
        placed.events.push_back({event.action, static_cast<int>(x), static_cast<int>(y),
                                 delay + event.time - events.front().time});
    }
    return placed;
}

}  // namespace pocketpc
