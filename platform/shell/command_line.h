// A command line of the shell: a program path and its arguments.
#pragma once

#include <string>
#include <string_view>

namespace device {

// A command line split into the program's path (unquoted) and the rest.
struct CommandLine {
    std::u16string program;
    std::u16string arguments;

    // A quoted program runs to its closing quote. An unquoted one runs to the
    // first space after ".exe", so that "\Program Files\a.exe -x" needs no
    // quotes; with no ".exe" it is the whole line.
    static CommandLine Split(std::u16string_view text);
};

}  // namespace device
