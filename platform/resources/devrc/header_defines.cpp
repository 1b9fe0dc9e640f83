/*
 * Reads the restricted C headers that a resource script shares with code, collecting #define names
 * into Defines. ReadHeaderDefines splits each file into lines and strips comments. It then either
 * records a NAME value pair through AddDefine or recurses into an #include found by FindInclude;
 * any other line is an error. Defines carries the values, the first place each name was defined,
 * and the normalised paths already read, which stops repeats and include cycles.
 */
#include "header_defines.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "file_io.h"

namespace devrc {
namespace {

// Blank means space, tab or CR, so CRLF files read like LF files; an all-blank line becomes empty.
std::string_view Trim(std::string_view text) {
    const size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        return {};
    }
    const size_t end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

// The next blank-separated word of `text`, taken off its front.
std::string_view TakeWord(std::string_view& text) {
    text = Trim(text);
    // With no blank left, find gives npos and min takes the whole remainder as the word.
    const size_t end = std::min(text.find_first_of(" \t"), text.size());
    std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

// `"name"` as the rest of a line; none for anything else.
std::optional<std::string> QuotedName(std::string_view rest) {
    rest = Trim(rest);
    // At least one character must sit between the quotes and none may be a quote, so an empty name
    // is refused.
    if (rest.size() < 3 || rest.front() != '"' || rest.back() != '"' ||
        rest.substr(1, rest.size() - 2).find('"') != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(rest.substr(1, rest.size() - 2));
}

}  // namespace

std::optional<long> ToNumber(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    int base = 10;
    // from_chars takes no 0x prefix, so it is stripped here; 0x alone stays base 10 and then fails
    // on the x. For example, -0x1F gives base 16, parses 31 and returns -31.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // A lone minus leaves empty text; out-of-range digits, or trailing characters such as 10L,
    // also give no value.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<long> DefinedValue(const Defines& defines, std::string_view text) {
    // Numbers are tried first; a name resolves only if it was defined earlier, so #define B A must
    // follow the definition of A.
    if (std::optional<long> number = ToNumber(text)) {
        return number;
    }
    auto found = defines.values.find(std::string(text));
    if (found == defines.values.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool IsIdentifier(std::string_view text) {
    auto letter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    return !text.empty() && letter(text.front()) &&
           std::all_of(text.begin(), text.end(),
                       [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

std::filesystem::path FindInclude(const std::string& name, const std::filesystem::path& fromDir,
                                  const std::vector<std::filesystem::path>& includeDirs) {
    std::error_code error;
    // The including file's directory wins over the include directories, which are tried in order;
    // the error_code overload makes unreachable paths count as absent instead of throwing.
    if (std::filesystem::is_regular_file(fromDir / name, error)) {
        return fromDir / name;
    }
    for (const std::filesystem::path& dir : includeDirs) {
        if (std::filesystem::is_regular_file(dir / name, error)) {
            return dir / name;
        }
    }
    return {};
}

Result<bool> AddDefine(Defines& defines, const std::string& name, long value,
                       const std::string& origin) {
    auto [it, inserted] = defines.values.emplace(name, value);
    // Repeating a name with the same value is accepted; only a conflicting value fails, and the
    // message quotes the place of the first definition.
    if (!inserted && it->second != value) {
        return Error{origin + ": " + name + " is already defined as " + std::to_string(it->second) +
                     " at " + defines.origins[name]};
    }
    if (inserted) {
        defines.origins[name] = origin;
    }
    return true;
}

Result<bool> ReadHeaderDefines(const std::filesystem::path& path,
                               const std::vector<std::filesystem::path>& includeDirs,
                               Defines& defines) {
    // Absolute and lexically normalised, so a/../b.h and b.h compare equal. The path is recorded
    // before reading, so a file that includes itself, directly or through others, returns at once.
    const std::filesystem::path normal = std::filesystem::absolute(path).lexically_normal();
    if (std::find(defines.files.begin(), defines.files.end(), normal) != defines.files.end()) {
        return true;
    }
    defines.files.push_back(normal);
    Result<std::vector<uint8_t>> bytes = ReadFile(path);
    if (!bytes.ok()) {
        return Error{"cannot read " + path.string() + ": " + bytes.error()};
    }
    const std::string text(bytes.value().begin(), bytes.value().end());
    std::string_view rest = text;
    for (int line = 1; !rest.empty(); ++line) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view content = rest.substr(0, end);
        // A last line without a newline takes the rest of the text; min keeps the prefix removal
        // inside the text.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const std::string origin = path.string() + ":" + std::to_string(line);
        content = Trim(content.substr(0, content.find("//")));
        if (content.empty() || content == "#pragma once") {
            continue;
        }
        std::string_view words = content;
        const std::string_view directive = TakeWord(words);
        if (directive == "#define") {
            const std::string_view name = TakeWord(words);
            const std::optional<long> value = DefinedValue(defines, TakeWord(words));
            // The value must be a single word with nothing after it, so #define X 1 + 2 is
            // refused.
            if (!IsIdentifier(name) || !value || !Trim(words).empty()) {
                return Error{origin + ": expected #define NAME number, or a name defined before"};
            }
            Result<bool> added = AddDefine(defines, std::string(name), *value, origin);
            if (!added.ok()) {
                return added;
            }
        } else if (directive == "#include") {
            const std::optional<std::string> name = QuotedName(words);
            if (!name) {
                return Error{origin + ": expected #include \"file\""};
            }
            const std::filesystem::path found = FindInclude(*name, path.parent_path(), includeDirs);
            if (found.empty()) {
                return Error{origin + ": cannot find \"" + *name + "\""};
            }
            Result<bool> read = ReadHeaderDefines(found, includeDirs, defines);
            if (!read.ok()) {
                return read;
            }
        } else {
            return Error{origin +
                         ": a header holds only #define NAME number, #include \"file\", "
                         "#pragma once and // comments"};
        }
    }
    return true;
}

}  // namespace devrc
