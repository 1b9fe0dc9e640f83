// The part of a C header that a resource script shares with the program's
// code: `#define NAME number` lines (or `#define NAME OTHER` for a name
// defined before), `#include "file"` of further such
// headers, `#pragma once`, `//` comments and blank lines. Anything else is an
// error, so a header that devrc accepts means the same to both.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "result.h"

namespace devrc {

struct Defines {
    std::map<std::string, long> values;
    std::map<std::string, std::string> origins;  // name -> "file:line" of its definition
    std::vector<std::filesystem::path> files;    // every header read, in order
};

// Where `name` (a quoted include) is: the including file's folder first,
// then each of `includeDirs`; none when it is in none of them.
std::filesystem::path FindInclude(const std::string& name, const std::filesystem::path& fromDir,
                                  const std::vector<std::filesystem::path>& includeDirs);

// Adds a definition; the same name defined again with another value is an
// error that names both places.
Result<bool> AddDefine(Defines& defines, const std::string& name, long value,
                       const std::string& origin);

// Reads the header at `path` and the headers it includes into `defines`. A
// header read before is not read again (every such header is included once).
Result<bool> ReadHeaderDefines(const std::filesystem::path& path,
                               const std::vector<std::filesystem::path>& includeDirs,
                               Defines& defines);

// A number in decimal or 0x hexadecimal, with an optional minus sign.
std::optional<long> ToNumber(std::string_view text);

// A number, or the value of a name defined before; none for anything else.
std::optional<long> DefinedValue(const Defines& defines, std::string_view text);

// A C identifier.
bool IsIdentifier(std::string_view text);

}  // namespace devrc
