// Device paths: "\Windows\iseal.dat". Backslash is the only separator; there
// is no current folder, so a path without a leading backslash starts at the
// root too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "windef.h"

namespace device {

// Splits `path` into its names. Empty names (doubled or trailing backslashes)
// are skipped. Refused, with the error code to report:
// - ERROR_FILENAME_EXCED_RANGE: MAX_PATH characters or more;
// - ERROR_INVALID_NAME: a name "." or "..", or one holding a control character
//   (NUL included) or any of / : * ? " < > | (so no forward slashes, drive
//   letters or host paths), unless `allowWildcardsInLast` lets the last name
//   hold * and ?.
DWORD SplitDevicePath(std::u16string_view path, bool allowWildcardsInLast,
                      std::vector<std::u16string>& names);

// The last name of `path` ("\Windows\x.dll" gives "x.dll"; a forward
// slash ends a name too). Names compare by SameName (base/letter_case.h).
std::u16string_view FileNameOf(std::u16string_view path);

// Whether `path` ends in `extension` (".cab"), letter case ignored: the
// device opens and installs files by it.
bool HasExtension(std::u16string_view path, std::u16string_view extension);

// `*` matches any run of characters, `?` any one character; letter case is
// ignored. "*.*" matches every name, with or without a dot.
bool MatchesWildcard(std::u16string_view pattern, std::u16string_view name);

}  // namespace device
