// Parses a resource script (the language of ../README.md) into a Script.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "header_defines.h"
#include "result.h"
#include "script.h"
#include "script_lexer.h"

namespace devrc {

class ScriptParser {
  public:
    // `file` labels errors and is recorded in the script; relative paths in
    // the script are resolved against `baseDir`, and `#include "name"` is
    // looked for there first, then in each of `includeDirs`.
    static Result<Script> Parse(const std::filesystem::path& file, std::string_view source,
                                const std::filesystem::path& baseDir,
                                const std::vector<std::filesystem::path>& includeDirs = {});

  private:
    ScriptParser(const std::filesystem::path& file, std::vector<Token> tokens,
                 std::filesystem::path baseDir, std::vector<std::filesystem::path> includeDirs);

    bool ParseAll();
    bool ParseStatement();
    bool ParseString(int line, uint32_t id);
    bool ParseIcon(int line, uint32_t id);
    bool ParseBitmap(int line, uint32_t id);
    bool ParseDialog(int line, uint32_t id);
    bool ParseDialogLine(DialogResource& dialog);
    bool ParseControl(DialogResource& dialog);
    bool ParseAccelerators(int line, uint32_t id);
    bool ParseAccelerator(AcceleratorResource& table);
    bool ParseRcdata(int line, uint32_t id);
    bool ParseInclude(int line);
    bool ParseDefine(int line);

    // Helpers: each consumes what it parsed, or records an error and returns false.
    bool ParseId(const char* what, uint32_t& id);
    bool ParseNumber(const char* what, long min, long max, long& value);
    bool ParseText(const char* what, std::u16string& text);
    bool ParseStyle(uint32_t& style);
    bool ParseImageSource(ImageSource& source);
    bool ParseSize(PixelSize& size);
    bool OpenBlock();
    bool EndOfLine();
    bool IsSize(const Token& token) const;
    bool RegisterId(const char* kind, uint32_t id, int line);

    const Token& Peek() const { return tokens_[pos_]; }
    const Token& Next() { return tokens_[pos_++]; }
    bool AtLineEnd() const { return Peek().kind == Token::Kind::kNewline; }
    void SkipBlankLines();
    bool Fail(int line, const std::string& message);
    bool Fail(const std::string& message) { return Fail(Peek().line, message); }

    std::string label_;
    std::vector<Token> tokens_;
    size_t pos_ = 0;
    std::filesystem::path baseDir_;
    std::vector<std::filesystem::path> includeDirs_;
    Defines defines_;
    Script script_;
    std::map<std::pair<std::string, uint32_t>, int> defined_;  // (kind, id) -> line
    std::optional<Error> error_;
};

}  // namespace devrc
