/*
 * Turns the source text into a flat list of tokens in one left-to-right pass, keeping a byte
 * position and a line number. Tokenize decides by the current character: blanks are skipped, '#'
 * starts either a directive word or a comment, each newline becomes a token and advances the line
 * count, braces and bars become one-character tokens, a quote hands off to ReadString, and
 * anything else is read as a word. ReadString decodes escapes into UTF-8 bytes and converts the
 * whole string to UTF-16 once it reaches the closing quote. The first error stops tokenizing and
 * comes back labelled with the file name and the current line.
 */
#include "script_lexer.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "base/utf.h"

namespace devrc {
namespace {

// '\r' counts as a blank, so with CRLF line ends only the '\n' ends a line.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// '#' is not among these, so "a#b" is one word; a word ends right before a quote or brace even
// without a blank between them.
bool EndsWord(char c) {
    return IsBlank(c) || c == '\n' || c == '"' || c == '{' || c == '}' || c == '|';
}

}  // namespace

ScriptLexer::ScriptLexer(std::string_view fileName, std::string_view source)
    : fileName_(fileName), source_(source) {}

bool ScriptLexer::AtDirective(const std::vector<Token>& tokens) const {
    // Blanks produce no tokens, so an indented "#include" still counts as first on its line:
    // either nothing has been emitted yet or the last token was a newline.
    const bool lineStart = tokens.empty() || tokens.back().kind == Token::Kind::kNewline;
    if (!lineStart) {
        return false;
    }
    for (std::string_view directive : {"#include", "#define"}) {
        const std::string_view rest = source_.substr(pos_);
        // The directive must be followed by a blank or the end of the source, so "#defines" and a
        // bare "#define" followed directly by a newline are read as comments.
        if (rest.starts_with(directive) &&
            (rest.size() == directive.size() || IsBlank(rest[directive.size()]))) {
            return true;
        }
    }
    return false;
}

Error ScriptLexer::Fail(const std::string& message) const {
    // For example "ui.rc:12: unterminated string"; line_ is the line being read when the error is
    // found.
    return Error{fileName_ + ":" + std::to_string(line_) + ": " + message};
}

Result<std::vector<Token>> ScriptLexer::Tokenize() {
    std::vector<Token> tokens;
    while (pos_ < source_.size()) {
        char c = source_[pos_];
        if (IsBlank(c)) {
            ++pos_;
        } else if (c == '#' && AtDirective(tokens)) {
            const size_t start = pos_;
            while (pos_ < source_.size() && !EndsWord(source_[pos_])) {
                ++pos_;
            }
            tokens.push_back(
                {Token::Kind::kWord, line_, std::string(source_.substr(start, pos_ - start)), {}});
        } else if (c == '#') {
            // The '\n' is left in place so the comment's line still ends with a newline token.
            while (pos_ < source_.size() && source_[pos_] != '\n') {
                ++pos_;
            }
        } else if (c == '\n') {
            tokens.push_back({Token::Kind::kNewline, line_, {}, {}});
            ++pos_;
            ++line_;
        } else if (c == '{' || c == '}' || c == '|') {
            Token::Kind kind = c == '{'   ? Token::Kind::kOpenBrace
                               : c == '}' ? Token::Kind::kCloseBrace
                                          : Token::Kind::kBar;
            tokens.push_back({kind, line_, std::string(1, c), {}});
            ++pos_;
        } else if (c == '"') {
            Result<Token> token = ReadString();
            if (!token.ok()) {
                return Error{token.error()};
            }
            tokens.push_back(std::move(token.value()));
        } else {
            size_t start = pos_;
            while (pos_ < source_.size() && !EndsWord(source_[pos_])) {
                ++pos_;
            }
            tokens.push_back(
                {Token::Kind::kWord, line_, std::string(source_.substr(start, pos_ - start)), {}});
        }
    }
    // A newline is added so the last statement ends like every other one, even when the source has
    // no final newline; kEnd then stops the parser from reading past the list.
    tokens.push_back({Token::Kind::kNewline, line_, {}, {}});
    tokens.push_back({Token::Kind::kEnd, line_, {}, {}});
    return tokens;
}

Result<Token> ScriptLexer::ReadString() {
    Token token{Token::Kind::kString, line_, {}, {}};
    ++pos_;  // the opening quote
    while (true) {
        // A raw newline before the closing quote is an error, so a string never spans lines and
        // line_ stays right.
        if (pos_ >= source_.size() || source_[pos_] == '\n') {
            return Fail("unterminated string");
        }
        char c = source_[pos_++];
        if (c == '"') {
            break;
        }
        if (c != '\\') {
            token.text += c;
            continue;
        }
        // This catches a backslash that is the last byte of the source.
        if (pos_ >= source_.size()) {
            return Fail("unterminated string");
        }
        char escape = source_[pos_++];
        switch (escape) {
            case '\\':
            case '"':
                token.text += escape;
                break;
            case 'n':
                token.text += '\n';
                break;
            case 't':
                token.text += '\t';
                break;
            case 'u': {
                std::string_view hex = source_.substr(pos_, 4);
                char32_t code = 0;
                for (char h : hex) {
                    int digit = h >= '0' && h <= '9'   ? h - '0'
                                : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                       : -1;
                    if (digit < 0) {
                        return Fail("\\u needs four hexadecimal digits");
                    }
                    code = code * 16 + static_cast<char32_t>(digit);
                }
                if (hex.size() != 4 || (code >= 0xD800 && code <= 0xDFFF)) {
                    return Fail("\\u needs four hexadecimal digits of a character");
                }
                // pos_ moves past the digits only once they are known to be valid.
                pos_ += 4;
                device::AppendUtf8(token.text, code);
                break;
            }
            default:
                return Fail(std::string("unknown escape \\") + escape);
        }
    }
    // Bytes outside escapes are copied unchecked, so the UTF-8 is checked here for the whole
    // string at once.
    std::optional<std::u16string> wide = device::FromWellFormedUtf8(token.text);
    if (!wide) {
        return Fail("string is not valid UTF-8");
    }
    token.wide = std::move(*wide);
    // Every text a resource holds ends at its first NUL, so one inside would
    // cut it short and shift what follows it in a template.
    if (token.wide.find(u'\0') != std::u16string::npos) {
        return Fail("a string cannot hold a NUL character");
    }
    return token;
}

}  // namespace devrc
