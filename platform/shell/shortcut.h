// Shortcut (.lnk) files of the shell: one line of text "NN#target", where NN
// is the length of the target in decimal and the target is a command line
// whose program path may be quoted ("18#\Windows\calc.exe",
// "27#"\Program Files\a.exe" -x").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace device {

class Shortcut {
  public:
    // The target command line of a shortcut file's bytes, or nothing when
    // they are not a shortcut. The target runs to the end of the first line:
    // a length that disagrees with it (hand-written shortcuts often count
    // wrong) is not held against it, but it must be a decimal number.
    static std::optional<std::u16string> ReadTarget(std::string_view contents);
    // The bytes of a shortcut that starts the program at `path`, quoted.
    static std::string ForProgram(std::u16string_view path);
};

}  // namespace device
