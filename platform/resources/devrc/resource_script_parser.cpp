/*
 * Parses a resource script into a Script. Parse lexes the whole source into tokens first, then
 * ParseAll reads one statement at a time; each statement starts with a word. #include and #define
 * fill defines_, whose names later stand for numbers. Each resource kind reads its id, registers
 * it against duplicates of the same kind, and then dispatches to its own parse method through a
 * table of member pointers. The parse methods move pos_ through tokens_ with Peek and Next and
 * return false at the first problem; Fail keeps only the first message. Each statement must end at
 * a newline token, and file names are resolved against baseDir_.
 */
#include "resource_script_parser.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "constant_names.h"

namespace devrc {
namespace {

// Returned when a name is not one of the known control classes; no known class uses 0.
constexpr uint16_t kNoAtom = 0;

// Plain decimal digits only: an empty string, a sign or "0x10" fails.
bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The system control classes a dialog names by atom.
uint16_t ControlAtom(std::string_view name) {
    // Names must match exactly, in capitals; for example "Button" gives kNoAtom.
    static constexpr std::pair<std::string_view, uint16_t> kClasses[] = {
        {"BUTTON", 0x80},  {"EDIT", 0x81},      {"STATIC", 0x82},
        {"LISTBOX", 0x83}, {"SCROLLBAR", 0x84}, {"COMBOBOX", 0x85}};
    for (const auto& [class_name, atom] : kClasses) {
        if (class_name == name) {
            return atom;
        }
    }
    return kNoAtom;
}

// Wording for error messages; newline and end tokens have no text of their own to show.
std::string Describe(const Token& token) {
    switch (token.kind) {
        case Token::Kind::kNewline:
            return "end of line";
        case Token::Kind::kEnd:
            return "end of file";
        case Token::Kind::kString:
            return "\"" + token.text + "\"";
        default:
            return "'" + token.text + "'";
    }
}

}  // namespace

Result<Script> ScriptParser::Parse(const std::filesystem::path& file, std::string_view source,
                                   const std::filesystem::path& baseDir,
                                   const std::vector<std::filesystem::path>& includeDirs) {
    // The whole source is lexed before any parsing starts, and a lexer error is returned
    // unchanged.
    Result<std::vector<Token>> tokens = ScriptLexer(file.string(), source).Tokenize();
    if (!tokens.ok()) {
        return Error{tokens.error()};
    }
    ScriptParser parser(file, std::move(tokens.value()), baseDir, includeDirs);
    if (!parser.ParseAll()) {
        // The first error stored by Fail.
        return *parser.error_;
    }
    return std::move(parser.script_);
}

ScriptParser::ScriptParser(const std::filesystem::path& file, std::vector<Token> tokens,
                           std::filesystem::path baseDir,
                           std::vector<std::filesystem::path> includeDirs)
    : label_(file.string()),
      tokens_(std::move(tokens)),
      baseDir_(std::move(baseDir)),
      includeDirs_(std::move(includeDirs)) {
    script_.file = file;
}

bool ScriptParser::Fail(int line, const std::string& message) {
    // Only the first failure is kept, so later Fail calls on the way out do not replace the
    // precise message.
    if (!error_) {
        error_ = Error{label_ + ":" + std::to_string(line) + ": " + message};
    }
    return false;
}

void ScriptParser::SkipBlankLines() {
    while (Peek().kind == Token::Kind::kNewline) {
        ++pos_;
    }
}

bool ScriptParser::ParseAll() {
    // Blank lines are skipped before each statement and after the last one, so a trailing newline
    // is accepted.
    for (SkipBlankLines(); Peek().kind != Token::Kind::kEnd; SkipBlankLines()) {
        if (!ParseStatement()) {
            return false;
        }
    }
    return true;
}

bool ScriptParser::ParseStatement() {
    const Token& keyword = Next();
    if (keyword.kind != Token::Kind::kWord) {
        return Fail(keyword.line, "expected a resource kind, found " + Describe(keyword));
    }
    // "#include" and "#define" arrive as single word tokens and are handled before the kind table.
    if (keyword.text == "#include") {
        return ParseInclude(keyword.line);
    }
    if (keyword.text == "#define") {
        return ParseDefine(keyword.line);
    }
    using Parser = bool (ScriptParser::*)(int, uint32_t);
    // Maps each kind word to its parse method, which gets the statement's line and the id already
    // read.
    static constexpr std::pair<std::string_view, Parser> kKinds[] = {
        {"string", &ScriptParser::ParseString},
        {"icon", &ScriptParser::ParseIcon},
        {"bitmap", &ScriptParser::ParseBitmap},
        {"dialog", &ScriptParser::ParseDialog},
        {"accelerators", &ScriptParser::ParseAccelerators},
        {"rcdata", &ScriptParser::ParseRcdata}};
    for (const auto& [name, parse] : kKinds) {
        if (keyword.text == name) {
            uint32_t id = 0;
            // Short-circuit order: parse the id, register it, and only then parse the body, so a
            // duplicate id is reported before its body is examined.
            return ParseId(keyword.text.c_str(), id) &&
                   RegisterId(keyword.text.c_str(), id, keyword.line) &&
                   (this->*parse)(keyword.line, id);
        }
    }
    return Fail(keyword.line, "unknown resource kind '" + keyword.text + "'");
}

bool ScriptParser::ParseInclude(int line) {
    const Token& name = Next();
    if (name.kind != Token::Kind::kString) {
        return Fail(line, "expected #include \"file\", found " + Describe(name));
    }
    // Searches the script's folder first, then each include folder; an empty path means the file
    // was not found.
    const std::filesystem::path found = FindInclude(name.text, baseDir_, includeDirs_);
    if (found.empty()) {
        return Fail(line, "cannot find \"" + name.text + "\"");
    }
    Result<bool> read = ReadHeaderDefines(found, includeDirs_, defines_);
    if (!read.ok()) {
        return Fail(line, read.error());
    }
    // headers is replaced by every header read so far, so it grows across several #include lines.
    script_.headers = defines_.files;
    return EndOfLine();
}

bool ScriptParser::ParseDefine(int line) {
    const Token& name = Next();
    const Token& value = Next();
    // Both tokens are consumed before checking. The value must be a word holding a number or an
    // earlier name; for example "#define IDI_MAIN IDI_APP" after "#define IDI_APP 101" gives 101.
    const std::optional<long> number =
        value.kind == Token::Kind::kWord ? DefinedValue(defines_, value.text) : std::nullopt;
    if (name.kind != Token::Kind::kWord || !IsIdentifier(name.text) || !number) {
        return Fail(line, "expected #define NAME number, or a name defined before");
    }
    Result<bool> added =
        AddDefine(defines_, name.text, *number, label_ + ":" + std::to_string(line));
    if (!added.ok()) {
        // Stored directly instead of through Fail, so the message does not get a second
        // "script:line:" prefix.
        error_ = Error{added.error()};  // it names both places already
        return false;
    }
    return EndOfLine();
}

bool ScriptParser::RegisterId(const char* kind, uint32_t id, int line) {
    // The key is the kind and the id together, so "icon 1" and "string 1" can coexist, while a
    // second "icon 1" reports the line of the first.
    auto [it, inserted] = defined_.emplace(std::pair{std::string(kind), id}, line);
    if (!inserted) {
        return Fail(line, std::string(kind) + " " + std::to_string(id) +
                              " is already defined at line " + std::to_string(it->second));
    }
    return true;
}

bool ScriptParser::ParseString(int line, uint32_t id) {
    StringResource resource{line, id, {}};
    if (!ParseText("the string's text", resource.text) || !EndOfLine()) {
        return false;
    }
    script_.strings.push_back(std::move(resource));
    return true;
}

bool ScriptParser::ParseIcon(int line, uint32_t id) {
    IconResource icon{line, id, {}};
    // Reads image sources until the line ends; each source is a file and, for an SVG, the sizes
    // after it.
    while (!AtLineEnd()) {
        ImageSource source;
        if (!ParseImageSource(source)) {
            return false;
        }
        icon.sources.push_back(std::move(source));
    }
    if (icon.sources.empty()) {
        return Fail(line, "icon " + std::to_string(id) + " names no image");
    }
    // The end of the line was already checked by AtLineEnd, so this only steps over it.
    ++pos_;
    script_.icons.push_back(std::move(icon));
    return true;
}

bool ScriptParser::ParseBitmap(int line, uint32_t id) {
    BitmapResource bitmap{line, id, {}};
    if (AtLineEnd()) {
        return Fail("bitmap " + std::to_string(id) + " names no image");
    }
    // "W H" is accepted for a bitmap's single size, besides "WxH".
    bool svg = Lower(std::filesystem::path(Peek().text).extension().string()) == ".svg";
    auto plainNumber = [this](size_t at) {
        return tokens_[at].kind == Token::Kind::kWord && IsDigits(tokens_[at].text);
    };
    // Matches an SVG followed by exactly two plain numbers and then a newline. For example,
    // "logo.svg 236 130" gives one size of 236x130, whereas the general source reader would take
    // it as two square sizes and reject it.
    if (svg && Peek().kind != Token::Kind::kNewline && plainNumber(pos_ + 1) &&
        plainNumber(pos_ + 2) && tokens_[pos_ + 3].kind == Token::Kind::kNewline) {
        bitmap.source.path = baseDir_ / Next().text;
        long width = 0;
        long height = 0;
        if (!ParseNumber("a width", 1, 4096, width) || !ParseNumber("a height", 1, 4096, height)) {
            return false;
        }
        bitmap.source.sizes.push_back(
            {static_cast<uint32_t>(width), static_cast<uint32_t>(height)});
    } else if (!ParseImageSource(bitmap.source)) {
        return false;
    }
    // For example, "logo.svg 16x16 32x32" is refused because a bitmap is one picture.
    if (bitmap.source.sizes.size() > 1) {
        return Fail(line, "a bitmap has one size");
    }
    if (!EndOfLine()) {
        return false;
    }
    script_.bitmaps.push_back(std::move(bitmap));
    return true;
}

bool ScriptParser::ParseImageSource(ImageSource& source) {
    // The token is peeked, not consumed, so an error can describe it.
    const Token& token = Peek();
    if (token.kind != Token::Kind::kWord && token.kind != Token::Kind::kString) {
        return Fail("expected an image file, found " + Describe(token));
    }
    // A size in the place of a file means it follows no SVG, as in an icon line that begins with
    // "16".
    if (token.kind == Token::Kind::kWord && IsSize(token)) {
        return Fail("size " + token.text + " follows no SVG file");
    }
    ++pos_;
    // The name is joined to baseDir_; by std::filesystem rules, an absolute name replaces the
    // base.
    source.path = baseDir_ / token.text;
    std::string extension = Lower(source.path.extension().string());
    if (extension != ".svg" && extension != ".png" && extension != ".bmp") {
        return Fail(token.line, "unsupported image '" + token.text + "': use .svg, .png or .bmp");
    }
    // Takes size tokens after the file; the first word that is not a size starts the next source.
    while (Peek().kind == Token::Kind::kWord && IsSize(Peek())) {
        if (extension != ".svg") {
            return Fail("only an SVG file takes sizes; " + token.text + " has its own");
        }
        PixelSize size{};
        if (!ParseSize(size)) {
            return false;
        }
        // Catches duplicate sizes within one source; duplicates across sources of an icon are
        // caught later by the compiler's same-size check.
        if (std::find(source.sizes.begin(), source.sizes.end(), size) != source.sizes.end()) {
            return Fail(token.line, "size " + std::to_string(size.width) + "x" +
                                        std::to_string(size.height) + " is listed twice");
        }
        source.sizes.push_back(size);
    }
    if (extension == ".svg" && source.sizes.empty()) {
        return Fail(token.line,
                    "an SVG file needs the sizes to render it at, e.g. 16 32 or 236x130");
    }
    return true;
}

// Accepts "16" or "236x130", with a lowercase x only; "x16" and "16x" fail because one side is
// empty.
bool ScriptParser::IsSize(const Token& token) const {
    std::string_view text = token.text;
    size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return IsDigits(text);
    }
    return IsDigits(text.substr(0, x)) && IsDigits(text.substr(x + 1));
}

bool ScriptParser::ParseSize(PixelSize& size) {
    const Token& token = Next();
    size_t x = token.text.find('x');
    // One number means a square; for example "32" gives 32x32, because substr(0, npos) is the
    // whole text.
    std::optional<long> width = ToNumber(token.text.substr(0, x));
    std::optional<long> height =
        x == std::string::npos ? width : ToNumber(token.text.substr(x + 1));
    constexpr long kLargest = 4096;
    // The 1 to 4096 range matches the largest picture DecodePng accepts.
    if (!width || !height || *width < 1 || *height < 1 || *width > kLargest || *height > kLargest) {
        return Fail(token.line, "size '" + token.text + "' is not between 1 and 4096 pixels");
    }
    size = {static_cast<uint32_t>(*width), static_cast<uint32_t>(*height)};
    return true;
}

bool ScriptParser::ParseDialog(int line, uint32_t id) {
    DialogResource dialog;
    dialog.line = line;
    dialog.id = id;
    if (!OpenBlock()) {
        return false;
    }
    // Reads property lines until '}'; an end of file inside the block reports the dialog's opening
    // line.
    for (SkipBlankLines(); Peek().kind != Token::Kind::kCloseBrace; SkipBlankLines()) {
        if (Peek().kind == Token::Kind::kEnd) {
            return Fail(line, "dialog " + std::to_string(id) + " has no closing '}'");
        }
        if (!ParseDialogLine(dialog)) {
            return false;
        }
    }
    // Steps over the '}'.
    ++pos_;
    // The DS_SETFONT style bit. A font line sets it automatically, but naming the bit without a
    // font line is an error.
    constexpr uint32_t kSetFont = 0x40;
    if ((dialog.style & kSetFont) != 0 && !dialog.has_font) {
        return Fail(line, "dialog " + std::to_string(id) + " has DS_SETFONT but no font line");
    }
    if (dialog.has_font) {
        dialog.style |= kSetFont;
    }
    // The closing '}' must end its line.
    if (!EndOfLine()) {
        return false;
    }
    script_.dialogs.push_back(std::move(dialog));
    return true;
}

bool ScriptParser::ParseDialogLine(DialogResource& dialog) {
    const Token& keyword = Next();
    const std::string& word = keyword.text;
    bool parsed = false;
    long a = 0;
    long b = 0;
    if (keyword.kind != Token::Kind::kWord) {
        return Fail(keyword.line, "expected a dialog property, found " + Describe(keyword));
    } else if (word == "position") {
        // The fields are assigned even when a number fails, but the false result then stops the
        // whole parse.
        parsed = ParseNumber("x", -32768, 32767, a) && ParseNumber("y", -32768, 32767, b);
        dialog.x = static_cast<int16_t>(a);
        dialog.y = static_cast<int16_t>(b);
    } else if (word == "size") {
        parsed = ParseNumber("a width", 0, 32767, a) && ParseNumber("a height", 0, 32767, b);
        dialog.cx = static_cast<int16_t>(a);
        dialog.cy = static_cast<int16_t>(b);
    } else if (word == "style") {
        // Styles are ORed into the current value, so repeated style lines add up.
        parsed = ParseStyle(dialog.style);
    } else if (word == "exstyle") {
        parsed = ParseStyle(dialog.exstyle);
    } else if (word == "caption") {
        parsed = ParseText("the caption", dialog.caption);
    } else if (word == "class") {
        parsed = ParseText("the class name", dialog.class_name);
    } else if (word == "font") {
        // The face name comes first, then a point size from 1 to 65535.
        parsed = ParseText("the font's face name", dialog.font_face) &&
                 ParseNumber("the point size", 1, 65535, a);
        dialog.font_size = static_cast<uint16_t>(a);
        dialog.has_font = true;
    } else if (word == "control") {
        parsed = ParseControl(dialog);
    } else {
        return Fail(keyword.line, "unknown dialog property '" + word + "'");
    }
    // Every property must end its line.
    return parsed && EndOfLine();
}

bool ScriptParser::ParseControl(DialogResource& dialog) {
    DialogControl control;
    const Token& kind = Next();
    // A quoted class name is kept as UTF-16 text; a bare word must be one of the six known classes
    // and becomes its atom.
    if (kind.kind == Token::Kind::kString) {
        control.class_name = kind.wide;
    } else if (kind.kind == Token::Kind::kWord && ControlAtom(kind.text) != kNoAtom) {
        control.class_atom = ControlAtom(kind.text);
    } else {
        return Fail(kind.line,
                    "expected a control class (BUTTON, EDIT, STATIC, LISTBOX, "
                    "SCROLLBAR, COMBOBOX or a quoted name), found " +
                        Describe(kind));
    }
    long id = 0;
    long x = 0;
    long y = 0;
    long cx = 0;
    long cy = 0;
    // Fields come in this order: id, text, x, y, width, height. An id of -1 is cast to 0xFFFF, the
    // same value as 65535.
    if (!ParseNumber("a control id", -1, 65535, id) ||
        !ParseText("the control's text", control.text) || !ParseNumber("x", -32768, 32767, x) ||
        !ParseNumber("y", -32768, 32767, y) || !ParseNumber("a width", 0, 32767, cx) ||
        !ParseNumber("a height", 0, 32767, cy)) {
        return false;
    }
    control.id = static_cast<uint16_t>(id);
    control.x = static_cast<int16_t>(x);
    control.y = static_cast<int16_t>(y);
    control.cx = static_cast<int16_t>(cx);
    control.cy = static_cast<int16_t>(cy);
    // Any number of trailing style and exstyle options, each ORed in.
    while (!AtLineEnd()) {
        const Token& option = Next();
        if (option.text == "style" && option.kind == Token::Kind::kWord) {
            if (!ParseStyle(control.style)) {
                return false;
            }
        } else if (option.text == "exstyle" && option.kind == Token::Kind::kWord) {
            if (!ParseStyle(control.exstyle)) {
                return false;
            }
        } else {
            return Fail(option.line, "expected style or exstyle, found " + Describe(option));
        }
    }
    // A dialog holds at most 65535 controls.
    if (dialog.controls.size() == 65535) {
        return Fail(kind.line, "too many controls");
    }
    dialog.controls.push_back(std::move(control));
    return true;
}

bool ScriptParser::ParseAccelerators(int line, uint32_t id) {
    AcceleratorResource table{line, id, {}};
    if (!OpenBlock()) {
        return false;
    }
    for (SkipBlankLines(); Peek().kind != Token::Kind::kCloseBrace; SkipBlankLines()) {
        if (Peek().kind == Token::Kind::kEnd) {
            return Fail(line, "accelerators " + std::to_string(id) + " has no closing '}'");
        }
        if (!ParseAccelerator(table)) {
            return false;
        }
    }
    ++pos_;
    if (!EndOfLine()) {
        return false;
    }
    script_.accelerators.push_back(std::move(table));
    return true;
}

bool ScriptParser::ParseAccelerator(AcceleratorResource& table) {
    constexpr uint8_t kVirtKey = 0x01;
    Accelerator accelerator{0, 0, 0};
    const Token& key = Next();
    bool character = false;
    if (key.kind == Token::Kind::kString) {
        // A quoted key must be exactly one UTF-16 unit.
        if (key.wide.size() != 1) {
            return Fail(key.line, "an accelerator's key is one character, not " + Describe(key));
        }
        accelerator.key = static_cast<uint16_t>(key.wide[0]);
        character = true;
    } else if (std::optional<uint16_t> code = VirtualKeyValue(key.text);
               key.kind == Token::Kind::kWord && code) {
        accelerator.key = *code;
        accelerator.flags |= kVirtKey;
    } else if (std::optional<long> number = ToNumber(key.text);
               key.kind == Token::Kind::kWord && number && *number >= 0 && *number <= 0xFFFF) {
        accelerator.key = static_cast<uint16_t>(*number);
    } else {
        return Fail(key.line, "expected an accelerator key (\"c\", VK_ name or number), found " +
                                  Describe(key));
    }
    long command = 0;
    if (!ParseNumber("a command id", 0, 65535, command)) {
        return false;
    }
    accelerator.command = static_cast<uint16_t>(command);
    // Flag names map to their bits; a flag that is repeated changes nothing, because the bits are
    // ORed.
    static constexpr std::pair<std::string_view, uint8_t> kFlags[] = {
        {"VIRTKEY", 0x01}, {"NOINVERT", 0x02}, {"SHIFT", 0x04}, {"CONTROL", 0x08}, {"ALT", 0x10}};
    while (!AtLineEnd()) {
        const Token& flag = Next();
        auto it = std::find_if(std::begin(kFlags), std::end(kFlags),
                               [&](const auto& entry) { return entry.first == flag.text; });
        if (flag.kind != Token::Kind::kWord || it == std::end(kFlags)) {
            return Fail(flag.line, "unknown accelerator flag " + Describe(flag) +
                                       " (VIRTKEY, NOINVERT, SHIFT, CONTROL, ALT)");
        }
        accelerator.flags |= it->second;
    }
    // A character given as a virtual key means its key: letters by their capital.
    if (character && (accelerator.flags & kVirtKey) != 0 && accelerator.key >= u'a' &&
        accelerator.key <= u'z') {
        accelerator.key = static_cast<uint16_t>(accelerator.key - u'a' + u'A');
    }
    table.entries.push_back(accelerator);
    return EndOfLine();
}

bool ScriptParser::ParseRcdata(int line, uint32_t id) {
    RcdataResource data{line, id, {}, {}};
    // Two forms are accepted: a file name, as a word or in quotes, or an inline block of bytes.
    if (Peek().kind != Token::Kind::kOpenBrace) {
        const Token& file = Next();
        if (file.kind != Token::Kind::kWord && file.kind != Token::Kind::kString) {
            return Fail(file.line, "expected a file or '{', found " + Describe(file));
        }
        data.path = baseDir_ / file.text;
        if (!EndOfLine()) {
            return false;
        }
        script_.rcdata.push_back(std::move(data));
        return true;
    }
    ++pos_;  // '{': bytes may follow on the same line
    for (SkipBlankLines(); Peek().kind != Token::Kind::kCloseBrace; SkipBlankLines()) {
        const Token& value = Next();
        if (value.kind == Token::Kind::kString) {
            // A string adds the bytes of its text with no terminator; for example "ab" adds two
            // bytes.
            data.bytes.insert(data.bytes.end(), value.text.begin(), value.text.end());
            continue;
        }
        // A non-word token may still convert here, but the kind check below rejects it.
        std::optional<long> byte = ToNumber(value.text);
        if (value.kind != Token::Kind::kWord || !byte || *byte < 0 || *byte > 255) {
            // An end token inside the block means the block never closed, so the error points at
            // the rcdata line.
            if (value.kind == Token::Kind::kEnd) {
                return Fail(line, "rcdata " + std::to_string(id) + " has no closing '}'");
            }
            return Fail(value.line,
                        "expected a byte (0 to 255) or a string, found " + Describe(value));
        }
        data.bytes.push_back(static_cast<uint8_t>(*byte));
    }
    ++pos_;
    if (!EndOfLine()) {
        return false;
    }
    script_.rcdata.push_back(std::move(data));
    return true;
}

// Ids range from 1 to 65535; a message reads, for example, "expected the icon's id".
bool ScriptParser::ParseId(const char* what, uint32_t& id) {
    long value = 0;
    if (!ParseNumber((std::string("the ") + what + "'s id").c_str(), 1, 65535, value)) {
        return false;
    }
    id = static_cast<uint32_t>(value);
    return true;
}

// Tries a numeric literal first, then a name defined before; the token is consumed only on
// success.
bool ScriptParser::ParseNumber(const char* what, long min, long max, long& value) {
    const Token& token = Peek();
    std::optional<long> number =
        token.kind == Token::Kind::kWord ? ToNumber(token.text) : std::nullopt;
    if (!number && token.kind == Token::Kind::kWord) {
        number = DefinedValue(defines_, token.text);
    }
    if (!number) {
        return Fail("expected " + std::string(what) + ", found " + Describe(token));
    }
    // The message shows the token's text, so a defined name appears as its name, not its value.
    if (*number < min || *number > max) {
        return Fail(std::string(what) + " " + token.text + " is not between " +
                    std::to_string(min) + " and " + std::to_string(max));
    }
    ++pos_;
    value = *number;
    return true;
}

// Takes the string's UTF-16 form.
bool ScriptParser::ParseText(const char* what, std::u16string& text) {
    const Token& token = Peek();
    if (token.kind != Token::Kind::kString) {
        return Fail("expected " + std::string(what) + " in double quotes, found " +
                    Describe(token));
    }
    ++pos_;
    text = token.wide;
    return true;
}

// Style terms are separated by '|'. Each term is a style name, tried first, or a number from 0 to
// 0xFFFFFFFF, and each is ORed into style rather than replacing it; for example "WS_CHILD | 0x1".
bool ScriptParser::ParseStyle(uint32_t& style) {
    while (true) {
        const Token& term = Peek();
        std::optional<uint32_t> value;
        if (term.kind == Token::Kind::kWord) {
            value = StyleValue(term.text);
            std::optional<long> number = ToNumber(term.text);
            if (!value && number && *number >= 0 && *number <= 0xFFFFFFFFL) {
                value = static_cast<uint32_t>(*number);
            }
        }
        if (!value) {
            return Fail("expected a style name or number, found " + Describe(term));
        }
        ++pos_;
        style |= *value;
        if (Peek().kind != Token::Kind::kBar) {
            return true;
        }
        ++pos_;
    }
}

// For dialog and accelerators, the '{' must be the last token on its line; rcdata does not use
// this.
bool ScriptParser::OpenBlock() {
    if (Peek().kind != Token::Kind::kOpenBrace) {
        return Fail("expected '{', found " + Describe(Peek()));
    }
    ++pos_;
    return EndOfLine();
}

// Consumes the token that ends the line.
bool ScriptParser::EndOfLine() {
    if (!AtLineEnd()) {
        return Fail("unexpected " + Describe(Peek()) + " at the end of the line");
    }
    ++pos_;
    return true;
}

}  // namespace devrc
