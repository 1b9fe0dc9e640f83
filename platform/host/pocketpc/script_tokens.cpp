#include "script_tokens.h"

namespace pocketpc {

namespace {

bool IsBlank(char c) {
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
            const size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos) {
                tokens.error = "unterminated quote";
                return tokens;
            }
            if (close + 1 < line.size() && !IsBlank(line[close + 1])) {
                tokens.error = "a closing quote must end its argument";
                return tokens;
            }
            tokens.words.emplace_back(line.substr(at + 1, close - at - 1));
            at = close + 1;
            continue;
        }
        const size_t start = at;
        while (at < line.size() && !IsBlank(line[at])) {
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
