#include "script_lexer.h"

#include <cstdint>

namespace devrc {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

bool EndsWord(char c) {
    return IsBlank(c) || c == '\n' || c == '"' || c == '{' || c == '}' || c == '|';
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-8 to UTF-16; false on malformed input.
bool ToUtf16(std::string_view in, std::u16string& out) {
    size_t i = 0;
    while (i < in.size()) {
        auto byte = static_cast<unsigned char>(in[i]);
        int extra = byte < 0x80         ? 0
                    : (byte >> 5) == 6  ? 1
                    : (byte >> 4) == 14 ? 2
                    : (byte >> 3) == 30 ? 3
                                        : -1;
        if (extra < 0 || in.size() - i <= static_cast<size_t>(extra)) {
            return false;
        }
        char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(in[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (next & 0x3F);
        }
        static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return false;
        }
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

}  // namespace

ScriptLexer::ScriptLexer(std::string_view fileName, std::string_view source)
    : fileName_(fileName), source_(source) {}

bool ScriptLexer::AtDirective(const std::vector<Token>& tokens) const {
    const bool lineStart = tokens.empty() || tokens.back().kind == Token::Kind::kNewline;
    if (!lineStart) {
        return false;
    }
    for (std::string_view directive : {"#include", "#define"}) {
        const std::string_view rest = source_.substr(pos_);
        if (rest.starts_with(directive) &&
            (rest.size() == directive.size() || IsBlank(rest[directive.size()]))) {
            return true;
        }
    }
    return false;
}

Error ScriptLexer::Fail(const std::string& message) const {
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
    tokens.push_back({Token::Kind::kNewline, line_, {}, {}});
    tokens.push_back({Token::Kind::kEnd, line_, {}, {}});
    return tokens;
}

Result<Token> ScriptLexer::ReadString() {
    Token token{Token::Kind::kString, line_, {}, {}};
    ++pos_;  // the opening quote
    while (true) {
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
                pos_ += 4;
                AppendUtf8(token.text, code);
                break;
            }
            default:
                return Fail(std::string("unknown escape \\") + escape);
        }
    }
    if (!ToUtf16(token.text, token.wide)) {
        return Fail("string is not valid UTF-8");
    }
    // Every text a resource holds ends at its first NUL, so one inside would
    // cut it short and shift what follows it in a template.
    if (token.wide.find(u'\0') != std::u16string::npos) {
        return Fail("a string cannot hold a NUL character");
    }
    return token;
}

}  // namespace devrc
