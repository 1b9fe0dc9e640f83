/*
 * Opens a file the way the shell does and starts it by kind: the Remove Programs screen by its
 * path, a program through the kernel, a cabinet through the installer, and a shortcut by reading
 * its target and opening that in turn. Parameters pass down the chain of shortcuts, after each
 * target's own arguments, and Run only splits a command line before calling Open.
 */
#include "shell/launcher.h"

#include <fstream>
#include <iterator>
#include <string>

#include "base/letter_case.h"
#include "kernel/machine_core.h"
#include "shell/command_line.h"
#include "shell/install/installer.h"
#include "shell/install/remove_programs.h"
#include "shell/shortcut.h"
#include "store/device_path.h"

namespace device {

namespace {

// Shortcuts may point at shortcuts; a longer chain than this is a loop.
constexpr int kMaxShortcutDepth = 8;

// A space goes in only when both halves are nonempty: ("-a", "x") gives "-a x", while ("", "x")
// gives "x".
std::u16string Joined(std::u16string_view first, std::u16string_view second) {
    std::u16string text(first);
    if (!first.empty() && !second.empty()) {
        text += u' ';
    }
    text += second;
    return text;
}

Launcher::Result Failure(DWORD error) {
    return {nullptr, error};
}

// depth counts the shortcuts followed so far; reaching kMaxShortcutDepth refuses the chain.
Launcher::Result OpenAt(MachineCore& machine, std::u16string_view file,
                        std::u16string_view parameters, int depth) {
    std::u16string path(file);
    if (path.empty()) {
        return Failure(ERROR_FILE_NOT_FOUND);
    }
    if (path.front() != u'\\') {
        // A bare name such as "notes.exe" becomes "\Windows\notes.exe".
        path = u"\\Windows\\" + path;
    }
    // This check comes before the host file is looked up, so the screen starts with no file behind
    // its path.
    if (SameName(path, kRemoveProgramsProgram)) {
        Kernel::StartResult started = StartRemovePrograms(machine);
        return {std::move(started.process), started.error};
    }
    const std::optional<std::filesystem::path> host = machine.ResolveFile(path);
    std::error_code error;
    // The error_code overload turns a failed check into ERROR_FILE_NOT_FOUND instead of an
    // exception; a folder also fails here.
    if (!host || !std::filesystem::is_regular_file(*host, error)) {
        return Failure(ERROR_FILE_NOT_FOUND);
    }
    if (HasExtension(path, u".exe")) {
        Kernel::StartResult started = machine.kernel().StartProcess(path, parameters);
        return {std::move(started.process), started.error};
    }
    if (HasExtension(path, u".cab")) {
        Kernel::StartResult started = StartInstaller(machine, path);
        return {std::move(started.process), started.error};
    }
    if (!HasExtension(path, u".lnk")) {
        return Failure(ERROR_NO_ASSOCIATION);
    }
    if (depth == kMaxShortcutDepth) {
        return Failure(ERROR_BAD_FORMAT);
    }
    std::ifstream stream(*host, std::ios::binary);
    const std::string contents{std::istreambuf_iterator<char>(stream),
                               std::istreambuf_iterator<char>()};
    const std::optional<std::u16string> target = Shortcut::ReadTarget(contents);
    // The stream is checked after the read, so an unreadable file and a file holding no target
    // both give ERROR_BAD_FORMAT.
    if (!stream || !target) {
        return Failure(ERROR_BAD_FORMAT);
    }
    const CommandLine command = CommandLine::Split(*target);
    return OpenAt(machine, command.program, Joined(command.arguments, parameters), depth + 1);
}

}  // namespace

Launcher::Result Launcher::Open(MachineCore& machine, std::u16string_view file,
                                std::u16string_view parameters) {
    return OpenAt(machine, file, parameters, 0);
}

Launcher::Result Launcher::Run(MachineCore& machine, std::u16string_view commandLine) {
    const CommandLine command = CommandLine::Split(commandLine);
    return Open(machine, command.program, command.arguments);
}

}  // namespace device
