// Splits a resource script into tokens. Words are runs of anything but blanks,
// quotes, braces and '|'; '#' at the start of a token comments out the rest
// of the line, except the words #include and #define first on a line; strings are double-quoted
// UTF-8 with the escapes \\ \" \n \t and \uXXXX.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "result.h"

namespace devrc {

struct Token {
    enum class Kind { kWord, kString, kOpenBrace, kCloseBrace, kBar, kNewline, kEnd };
    Kind kind;
    int line;
    std::string text;     // a word, or a string's bytes after escapes (UTF-8)
    std::u16string wide;  // a string's text in UTF-16
};

class ScriptLexer {
  public:
    // `fileName` only labels errors.
    ScriptLexer(std::string_view fileName, std::string_view source);

    // Every token, ending with kEnd; or the first error ("file:line: message").
    Result<std::vector<Token>> Tokenize();

  private:
    Result<Token> ReadString();
    // Whether `#include` or `#define` starts here, first on its line.
    bool AtDirective(const std::vector<Token>& tokens) const;
    Error Fail(const std::string& message) const;

    std::string fileName_;
    std::string_view source_;
    size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace devrc
