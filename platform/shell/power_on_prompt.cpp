/*
 * Decides whether the power-on password is due and runs a redirect library's prompt. DecidePrompt
 * reads the password store, the lock and the last use under the kernel mutex. Unless the device is
 * still locked, it then consults PowrPass and ActivePeriod, and it reports its verdict, a reason
 * and any Redirect library. AskRedirect loads that library and calls its PromptForPasswd with a
 * throwaway owner window, noting the processes started meanwhile. It checks the returned heap
 * string against the password before wiping and freeing it.
 */
#include "shell/power_on_prompt.h"

#include <cstring>
#include <mutex>
#include <set>

#include "base/utf.h"
#include "cpl.h"
#include "kernel/machine_core.h"
#include "shell/owner_record.h"
#include "shell/shell.h"
#include "winreg.h"

namespace device {

namespace {

constexpr std::u16string_view kPasswordKey = u"ControlPanel\\Password";
constexpr const char16_t* kOwnerClass = u"PasswordOwner";
// Longer than any password the store takes: a string running past it is
// garbage.
constexpr size_t kLongestPassword = 256;

// Reads a number from the first four bytes of a value, or fewer. Fewer bytes fill only the
// lowest-addressed ones and the rest stay zero, while a missing or empty value gives nothing.
std::optional<DWORD> Number(const std::optional<RegistryValue>& value) {
    if (!value || value->data.empty()) {
        return std::nullopt;
    }
    DWORD number = 0;
    std::memcpy(&number, value->data.data(), std::min<size_t>(value->data.size(), sizeof number));
    return number;
}

// Wipes and frees the string a redirect returned, once it is judged.
void Discard(MachineCore& machine, LPWSTR text, size_t bytes) {
    // Writes through volatile so the zeroing is not dropped as dead stores before the memory is
    // freed.
    volatile auto* wipe = reinterpret_cast<volatile unsigned char*>(text);
    for (size_t i = 0; i < bytes; ++i) {
        wipe[i] = 0;
    }
    machine.kernel().Heap().Free(text);
}

// A snapshot of the running process ids, taken under the kernel mutex.
std::set<DWORD> ProcessIds(MachineCore& machine) {
    Kernel& kernel = machine.kernel();
    std::lock_guard lock(kernel.Mutex());
    std::set<DWORD> ids;
    for (const auto& process : kernel.Processes()) {
        ids.insert(process->id);
    }
    return ids;
}

}  // namespace

PromptDecision DecidePrompt(MachineCore& machine, bool boot) {
    PromptDecision decision;
    Registry& registry = machine.registry();
    bool password = false;
    bool stillLocked = false;
    LocalMillis now = 0;
    std::optional<LocalMillis> lastUse;
    {
        Kernel& kernel = machine.kernel();
        std::lock_guard lock(kernel.Mutex());
        // A store that cannot be verified makes the prompt due at once, skipping every other test.
        if (!machine.passwords().Verifiable()) {
            decision.due = true;
            decision.unverifiable = true;
            decision.reason = "due (the password store cannot be verified)";
            return decision;
        }
        password = machine.passwords().HasPassword() && machine.passwords().Active();
        stillLocked = machine.powerOnLock().Locked();
        now = kernel.Clock().LocalNow();
        // Unused since the last pen or key: a device left on and untouched
        // is as unused as one switched off. Switching off counts only when
        // nothing was touched since the boot.
        lastUse = machine.Part<Shell>().LastUse();
        // With no touch since the boot, the time of switching off counts as the last use.
        if (!lastUse) {
            lastUse = kernel.SwitchedOffAt();
        }
    }
    if (!password) {
        decision.reason = "not due (no active device password)";
        return decision;
    }
    // A lock still held from before skips both the PowrPass test and the period test.
    if (!stillLocked) {
        const auto powrPass = registry.Get(HKEY_CURRENT_USER, OwnerRecord::kKey, u"PowrPass");
        if (powrPass && IsPowrPassOff(*powrPass)) {
            decision.reason = "not due (PowrPass is off)";
            return decision;
        }
        const DWORD period =
            Number(registry.Get(HKEY_CURRENT_USER, kShellPolicyKey, u"ActivePeriod")).value_or(0);
        const LocalMillis unused = lastUse ? now - *lastUse : 0;
        // With period 5 and 3 minutes unused, 180000 < 300000 ms, so the prompt is not due. A
        // boot, a period of 0 or no known last use always goes on to due.
        if (!boot && period != 0 && lastUse && unused < LocalMillis(period) * 60'000) {
            decision.reason = "not due (unused for " + std::to_string(unused / 60'000) + " of " +
                              std::to_string(period) + " minutes)";
            return decision;
        }
    }
    decision.due = true;
    if (const auto redirect = registry.Get(HKEY_LOCAL_MACHINE, kPasswordKey, u"Redirect")) {
        decision.redirect = redirect->Text();
    }
    // An empty Redirect string counts as no redirect.
    if (decision.redirect && decision.redirect->empty()) {
        decision.redirect.reset();
    }
    decision.reason = stillLocked ? "due (still locked from before)"
                      : boot      ? "due (boot)"
                                  : "due (power-on)";
    return decision;
}

bool AskRedirect(MachineCore& machine, HINSTANCE shell, const std::u16string& library,
                 std::vector<DWORD>& started) {
    const std::string name = ToUtf8(library);
    machine.Log("password prompt: redirect to " + name);
    HINSTANCE module = LoadLibraryW(library.c_str());
    if (!module) {
        machine.Log("password prompt: redirect failed: cannot load " + name);
        return false;
    }
    auto prompt =
        reinterpret_cast<PROMPT_FOR_PASSWD_PROC>(GetProcAddressW(module, u"PromptForPasswd"));
    if (!prompt) {
        machine.Log("password prompt: redirect failed: " + name + " has no PromptForPasswd");
        FreeLibrary(module);
        return false;
    }
    WNDCLASSW type{};
    type.lpfnWndProc = DefWindowProcW;
    type.hInstance = shell;
    type.lpszClassName = kOwnerClass;
    RegisterClassW(&type);
    // A window of its own for each call: the library may destroy it.
    HWND owner = CreateWindowExW(0, kOwnerClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, shell,
                                 nullptr);
    // The process lists before and after the call are compared, so started holds those that
    // appeared while the library's prompt ran.
    const std::set<DWORD> before = ProcessIds(machine);
    LPWSTR text = prompt(owner);
    started.clear();
    for (const DWORD process : ProcessIds(machine)) {
        if (!before.contains(process)) {
            started.push_back(process);
        }
    }
    if (owner && IsWindow(owner)) {
        DestroyWindow(owner);
    }
    bool opened = false;
    // The heap's own record of the allocation gives its size; text not from that heap has none.
    const std::optional<size_t> bytes = text ? machine.kernel().Heap().SizeOf(text) : std::nullopt;
    if (!text) {
        machine.Log("password prompt: redirect failed: no password returned");
    } else if (!bytes) {
        // Not memory LocalAlloc handed out: neither read nor freed.
        machine.Log("password prompt: redirect failed: the password is not LocalAlloc memory");
    } else {
        // The terminator is looked for within the allocation and no further than 256 units: 20
        // bytes allow 10 units.
        const size_t units = std::min(*bytes / sizeof(WCHAR), kLongestPassword);
        const size_t length = std::u16string_view(text, units).find(u'\0');
        if (length == std::u16string_view::npos) {
            machine.Log("password prompt: redirect failed: the password has no end");
        } else {
            opened = CheckPassword(text) != FALSE;
            machine.Log(opened ? "password prompt: redirect opened the device"
                               : "password prompt: redirect failed: wrong password");
        }
        // The whole allocation is zeroed and freed whatever the verdict.
        Discard(machine, text, *bytes);
    }
    // The library is released only after the text it returned has been discarded.
    FreeLibrary(module);
    return opened;
}

}  // namespace device
