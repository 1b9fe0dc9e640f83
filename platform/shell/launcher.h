// Starts programs the way the shell does: from a program's path, from a
// shortcut file, or from a command line stored for a button.
#pragma once

#include <memory>
#include <string_view>

#include "shellapi.h"
#include "windows.h"

namespace device {

class MachineCore;
struct Process;

class Launcher {
  public:
    struct Result {
        std::shared_ptr<Process> process;  // null on failure
        DWORD error = ERROR_SUCCESS;
    };

    // Opens `file`, a program (.exe), a shortcut (.lnk, followed to its
    // target) or a cabinet (.cab, which the installer installs), with
    // `parameters` after the target's own arguments. A bare name is looked
    // for in \Windows. Fails with ERROR_FILE_NOT_FOUND for a
    // missing file, ERROR_BAD_FORMAT for a shortcut that is none (or a chain
    // of shortcuts too long to be anything but a loop), and
    // ERROR_NO_ASSOCIATION for a file that is neither. Must be called without
    // the kernel lock.
    static Result Open(MachineCore& machine, std::u16string_view file,
                       std::u16string_view parameters);

    // Runs a command line: a program or shortcut path, quoted if it holds
    // spaces, then its arguments.
    static Result Run(MachineCore& machine, std::u16string_view commandLine);
};

}  // namespace device
