#include "pen_file.h"

#include "host_file.h"
#include "script_tokens.h"
#include "script_values.h"

namespace pocketpc {

PenFileContents PenFile::Parse(std::string_view text) {
    PenFileContents contents;
    int line = 0;
    while (!text.empty()) {
        ++line;
        const size_t end = text.find('\n');
        const ScriptTokens tokens = SplitScriptLine(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (tokens.words.empty() && tokens.error.empty()) {
            continue;
        }
        std::optional<int32_t> fields[4];
        if (tokens.error.empty() && tokens.words.size() == 4) {
            for (size_t i = 0; i < 4; ++i) {
                fields[i] = ReadInteger(tokens.words[i]);
            }
        }
        const bool wellFormed = fields[0] && fields[1] && fields[2] && fields[3] &&
                                *fields[0] >= 0 && *fields[0] <= 2 && *fields[3] >= 0;
        if (!wellFormed) {
            contents.error = "line " + std::to_string(line) + ": expected \"kind x y t\"";
        } else if (!IsCoordinate(*fields[1]) || !IsCoordinate(*fields[2])) {
            contents.error = "line " + std::to_string(line) + ": x and y lie from -32768 to 32767";
        } else if (!contents.events.empty() && *fields[3] < contents.events.back().time) {
            contents.error = "line " + std::to_string(line) + ": time goes backwards";
        }
        if (!contents.error.empty()) {
            contents.events.clear();
            return contents;
        }
        contents.events.push_back(
            {static_cast<PenAction>(*fields[0]), *fields[1], *fields[2], *fields[3]});
    }
    return contents;
}

PenFileContents PenFile::Load(const std::filesystem::path& path) {
    const HostFileText file = ReadHostFile(path);
    if (!file.text) {
        return {{}, file.error};
    }
    return Parse(*file.text);
}

}  // namespace pocketpc
