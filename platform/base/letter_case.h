// Letter case as the device knows it, and the one comparison of its names
// (files, folders, modules, registry keys and values, window classes,
// installer targets, button commands): ASCII and Latin-1 letters have a
// case (U+00C0 to U+00DE against U+00E0 to U+00FE, but for the signs x and
// / between them, and U+00FF against U+0178); every other code unit is its
// own. Names already on a device depend on this fold (the store finds a
// file by it, the installer's record lists what it placed by it), so it
// cannot change without changing which names are one.
#pragma once

#include <string>
#include <string_view>

namespace device {

char16_t ToLowerCase(char16_t c);
char16_t ToUpperCase(char16_t c);

// `name` with every letter in lower case: a key under which the names that
// are one fall together.
std::u16string FoldCase(std::u16string_view name);

// Whether two names are one without regard to letter case.
bool SameName(std::u16string_view a, std::u16string_view b);

}  // namespace device
