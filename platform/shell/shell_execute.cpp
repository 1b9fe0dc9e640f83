// ShellExecuteEx, SHGetFileInfo and SHGetShortcutTarget: starting programs
// and shortcuts, asking whether a file exists, and where a shortcut points.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>

#include "base/utf.h"
#include "kernel/current.h"
#include "kernel/machine_core.h"
#include "shell/launcher.h"
#include "shell/shortcut.h"
#include "shellapi.h"
#include "store/device_path.h"

namespace {

// What hInstApp holds after a successful start: any value above 32.
constexpr uintptr_t kStarted = 33;

}  // namespace

extern "C" {

BOOL WINAPI ShellExecuteEx(LPSHELLEXECUTEINFO lpExecInfo) {
    const device::ThreadContext* context = device::EnterKernel();
    if (!context) {
        return FALSE;
    }
    // lpFile is required; a null lpParameters is passed on as an empty string.
    if (!lpExecInfo || !lpExecInfo->lpFile) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    device::MachineCore& machine = *context->machine;
    const device::Launcher::Result started = device::Launcher::Open(
        machine, lpExecInfo->lpFile, lpExecInfo->lpParameters ? lpExecInfo->lpParameters : u"");
    // A null process means Launcher could not start it; its error code goes to the log with the
    // file name and becomes the thread's last error.
    if (!started.process) {
        machine.Log("shell cannot open " + device::ToUtf8(lpExecInfo->lpFile) + ": error " +
                    std::to_string(started.error));
        SetLastError(started.error);
        return FALSE;
    }
    // Only a successful start writes hInstApp, with a value above 32, which is what callers test
    // for success.
    lpExecInfo->hInstApp = reinterpret_cast<HINSTANCE>(kStarted);
    // A process handle is made only on request, in the calling process's handle table, while the
    // kernel mutex is held.
    if (lpExecInfo->fMask & SEE_MASK_NOCLOSEPROCESS) {
        device::Kernel& kernel = machine.kernel();
        std::lock_guard lock(kernel.Mutex());
        lpExecInfo->hProcess = kernel.AddHandle(started.process, context->process->id);
    }
    return TRUE;
}

DWORD_PTR WINAPI SHGetFileInfo(LPCWSTR pszPath, DWORD, SHFILEINFO* psfi, UINT cbFileInfo, UINT) {
    const device::ThreadContext* context = device::EnterKernel();
    // Returns 0 for a null path or one that does not resolve to an existing host file; a nonzero
    // return means the file exists.
    if (!context || !pszPath) {
        return 0;
    }
    const auto host = context->machine->ResolveFile(pszPath);
    std::error_code error;
    if (!host || !std::filesystem::exists(*host, error)) {
        return 0;
    }
    // The structure is filled only when the caller's size covers it. Zeroing it first gives the
    // display name its terminator, and the name is cut to the array size less one, so a longer
    // name keeps only its leading characters.
    if (psfi && cbFileInfo >= sizeof(SHFILEINFO)) {
        *psfi = SHFILEINFO{};
        const std::u16string_view name = device::FileNameOf(pszPath);
        const size_t length = std::min(name.size(), std::size(psfi->szDisplayName) - 1);
        std::copy_n(name.begin(), length, psfi->szDisplayName);
    }
    return 1;
}

BOOL WINAPI SHGetShortcutTarget(LPCWSTR szShortcut, LPWSTR szTarget, int cbMax) {
    const device::ThreadContext* context = device::EnterKernel();
    if (!context || !szShortcut || !szTarget || cbMax <= 0) {
        return FALSE;
    }
    const auto host = context->machine->ResolveFile(szShortcut);
    std::error_code error;
    if (!host || !std::filesystem::is_regular_file(*host, error)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    std::ifstream stream(*host, std::ios::binary);
    const std::string contents{std::istreambuf_iterator<char>(stream),
                               std::istreambuf_iterator<char>()};
    const std::optional<std::u16string> target = device::Shortcut::ReadTarget(contents);
    // A file that could not be opened and contents that ReadTarget rejects both report
    // ERROR_BAD_FORMAT.
    if (!stream || !target) {
        SetLastError(ERROR_BAD_FORMAT);
        return FALSE;
    }
    // cbMax is compared against the target's character count and must leave room for the
    // terminator, so a 10-character target needs cbMax of at least 11.
    if (target->size() >= static_cast<size_t>(cbMax)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::copy(target->begin(), target->end(), szTarget);
    szTarget[target->size()] = 0;
    return TRUE;
}

}  // extern "C"
