/*
 * Reads and writes the one-line shortcut format. ReadTarget checks for digits before the '#' and
 * takes the rest of the first line as the target; ForProgram builds such a line for a quoted path.
 */
#include "shell/shortcut.h"

#include "base/utf.h"

namespace device {

std::optional<std::u16string> Shortcut::ReadTarget(std::string_view contents) {
    const size_t hash = contents.find('#');
    // 0 means no digits before the '#', and npos means there is no '#' at all.
    if (hash == 0 || hash == std::string_view::npos) {
        return std::nullopt;
    }
    for (size_t i = 0; i < hash; ++i) {
        if (contents[i] < '0' || contents[i] > '9') {
            return std::nullopt;
        }
    }
    // With no newline, find returns npos, the count wraps, and substr stops at the end.
    std::string_view line = contents.substr(hash + 1, contents.find('\n', hash) - hash - 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    // Only trailing blanks were trimmed, so a target keeps its leading ones; a line of blanks
    // alone is refused.
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
        return std::nullopt;
    }
    // Shortcuts are written in the device's 8-bit code page; its first 256
    // characters are those of Latin-1.
    std::u16string target;
    for (const char c : line) {
        target += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
    return target;
}

std::string Shortcut::ForProgram(std::u16string_view path) {
    const std::string command = "\"" + ToUtf8(path) + "\"";
    // The count is the path's UTF-16 length plus the two quotes: "\Windows\calc.exe" is 17 units,
    // giving 19#"\Windows\calc.exe".
    return std::to_string(path.size() + 2) + "#" + command;
}

}  // namespace device
