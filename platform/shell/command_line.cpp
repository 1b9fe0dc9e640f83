/*
 * Splits a shell command line into program and arguments after trimming blanks at both ends.
 * Example: u"\\Program Files\\a.exe -x" gives the program "\Program Files\a.exe" and the arguments
 * "-x".
 */
#include "shell/command_line.h"

#include "base/letter_case.h"

namespace device {

namespace {

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The end of ".exe" followed by a space or the end of the text, or npos.
size_t EndOfProgram(std::u16string_view text) {
    static constexpr std::u16string_view kExe = u".exe";
    // The ".exe" must be followed by a blank or the end, so "a.exec x" is not split there; letters
    // compare through ToLowerCase, so ".EXE" matches as well.
    for (size_t at = 0; at + kExe.size() <= text.size(); ++at) {
        bool match = true;
        for (size_t i = 0; i < kExe.size() && match; ++i) {
            match = ToLowerCase(text[at + i]) == kExe[i];
        }
        const size_t end = at + kExe.size();
        if (match && (end == text.size() || IsSpace(text[end]))) {
            return end;
        }
    }
    return std::u16string_view::npos;
}

}  // namespace

CommandLine CommandLine::Split(std::u16string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == u'"') {
        const size_t close = text.find(u'"', 1);
        // With no closing quote, everything after the opening quote is the program and there are
        // no arguments.
        if (close == std::u16string_view::npos) {
            return {std::u16string(text.substr(1)), u""};
        }
        return {std::u16string(text.substr(1, close - 1)),
                std::u16string(Trim(text.substr(close + 1)))};
    }
    const size_t end = EndOfProgram(text);
    if (end == std::u16string_view::npos) {
        return {std::u16string(text), u""};
    }
    return {std::u16string(text.substr(0, end)), std::u16string(Trim(text.substr(end)))};
}

}  // namespace device
