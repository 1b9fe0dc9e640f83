/*
 * Splits one script line into words: blanks separate bare words, quoted words keep their blanks
 * and collapse doubled quotes, and a '#' at the start of a word ends the line. One index moves
 * through the line; the first malformed quote sets error and returns at once.
 */
#include "script_tokens.h"

namespace pocketpc {

namespace {

bool IsBlank(char c) {
    // A carriage return counts as a blank, so a CRLF line ends cleanly.
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

ScriptTokens SplitScriptLine(std::string_view line) {
    ScriptTokens tokens;
    size_t at = 0;
    while (true) {
        while (at < line.size() && IsBlank(line[at])) {
            ++at;
        }
        if (at == line.size() || line[at] == '#') {
            return tokens;
        }
        if (line[at] == '"') {
            std::string word;
            size_t close = at + 1;
            while (true) {
                // A doubled quote is skipped as a pair, so the search stops at the first single
                // quote: in "a""b" it stops after b.
                close = line.find('"', close);
                if (close == std::string_view::npos) {
                    tokens.error = "unterminated quote";
                    return tokens;
                }
                if (close + 1 < line.size() && line[close + 1] == '"') {
                    close += 2;
                    continue;
                }
                break;
            }
            // The copy keeps one quote of each doubled pair by skipping the second.
            for (size_t i = at + 1; i < close; ++i) {
                word += line[i];
                if (line[i] == '"') {
                    ++i;
                }
            }
            // Text glued to a closing quote, as in "a"b, is refused.
            if (close + 1 < line.size() && !IsBlank(line[close + 1])) {
                tokens.error = "a closing quote must end its argument";
                return tokens;
            }
            tokens.words.push_back(std::move(word));
            at = close + 1;
            continue;
        }
        const size_t start = at;
        while (at < line.size() && !IsBlank(line[at])) {
            // A quote inside a bare word is refused, but a '#' there is kept as text.
            if (line[at] == '"') {
                tokens.error = "a quote may only open an argument";
                return tokens;
            }
            ++at;
        }
        tokens.words.emplace_back(line.substr(start, at - start));
    }
}

}  // namespace pocketpc
