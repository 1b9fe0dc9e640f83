/*
 * Runs the shell as its own device process and turns host events into work on that process's
 * thread. Install hooks power-on and boot to Request, which queues a ShellRequest under the kernel
 * lock. Request then either starts the shell process, whose Main makes a hidden message window, or
 * posts kRequestsWaiting to the window already there. HandleRequests drains the queue on the
 * shell's thread and sends power-on and boot to SwitchedOn. SwitchedOn keeps a still-locked
 * device's screen in front or asks DecidePrompt whether to ask for the password. Screens are owned
 * in screens_ and dropped from the message loop after they close.
 */
#include "shell/shell_session.h"

#include <algorithm>
#include <mutex>

#include "base/utf.h"
#include "gwes/gwes.h"
#include "gwes/window_system.h"
#include "kernel/machine_core.h"
#include "shell/control_panel.h"
#include "shell/factory_reset_screen.h"
#include "shell/launcher.h"
#include "shell/password_prompt.h"
#include "shell/power_on_prompt.h"
#include "shell/shell.h"
#include "shell/start_menu.h"

namespace device {

namespace {

constexpr std::u16string_view kShellPath = u"\\Windows\\shell32.exe";
constexpr const char16_t* kMessageClass = u"ShellMessages";
constexpr const char16_t* kStartUpFolder = u"\\Windows\\StartUp";

// Messages to the shell's hidden window.
constexpr UINT kRequestsWaiting = WM_APP + 1;
constexpr UINT kScreenClosed = WM_APP + 2;

}  // namespace

ShellSession::ShellSession(MachineCore& machine, HINSTANCE instance)
    : machine_(machine), instance_(instance) {}

// Screens are released before the message window goes, and the window is destroyed only when no
// exception is unwinding.
ShellSession::~ShellSession() {
    screens_.clear();
    if (messageWindow_ && std::uncaught_exceptions() == 0) {
        DestroyWindow(messageWindow_);
    }
}

void ShellSession::Install(MachineCore& machine) {
    machine.OnPowerOn([&machine] { Request(machine, ShellRequest::PowerOn); });
    machine.OnBoot([&machine](BootKind) { Request(machine, ShellRequest::Boot); });
    // Runs under the table lock, which is the kernel lock guarding the shell.
    machine.Part<Gwes>().windows().SetInputGate([&machine] {
        Kernel& kernel = machine.kernel();
        if (!kernel.PoweredOn()) {
            return false;
        }
        machine.Part<Shell>().NoteUse(kernel.Clock().LocalNow());
        return true;
    });
}

void ShellSession::Request(MachineCore& machine, ShellRequest request) {
    Kernel& kernel = machine.kernel();
    HWND window = nullptr;
    bool start = false;
    {
        std::lock_guard lock(kernel.Mutex());
        Shell& shell = machine.Part<Shell>();
        const auto running =
            shell.ShellProcess() ? kernel.FindProcess(shell.ShellProcess()) : nullptr;
        shell.Queue(request);
        // A new process is started only when none runs (a process marked ending counts as none)
        // and no other caller is already starting one. The queued request waits for the shell
        // either way.
        start = shell.BeginShellStart(running && !running->ending);
        // Null while the shell is still starting: it takes the queue once
        // its window is there.
        window = start ? nullptr : shell.ShellWindow();
    }
    if (start) {
        const Kernel::StartResult started =
            kernel.StartBuiltin(kShellPath, u"", [&machine] { return Main(machine); });
        std::lock_guard lock(kernel.Mutex());
        machine.Part<Shell>().ShellStarted(started.process ? started.process->id : 0);
        // If the start failed, the queue is emptied, so these requests are discarded rather than
        // handled by a later start.
        if (!started.process) {
            machine.Part<Shell>().TakeRequests();
        }
    }
    // The post is made after the lock is released.
    if (window) {
        machine.Part<Gwes>().windows().PostMessage(window, kRequestsWaiting, 0, 0);
    }
}

DWORD ShellSession::Main(MachineCore& machine) {
    ShellSession session(machine, GetModuleHandleW(nullptr));
    if (!session.Start()) {
        machine.Log("shell: cannot make its window");
        return 1;
    }
    MSG message;
    // The loop ends on WM_QUIT (0) or on an error (-1), and the exit code is 0 in both cases.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The shell's pages are modeless dialogs: the one in front takes
        // its keyboard navigation first, as IsDialogMessage gives it.
        if (HWND page = GetForegroundWindow();
            page && machine.Part<Gwes>().windows().IsDialogMessage(page, message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

bool ShellSession::Start() {
    WNDCLASSW type{};
    type.lpfnWndProc = MessageProcedure;
    type.hInstance = instance_;
    type.lpszClassName = kMessageClass;
    RegisterClassW(&type);
    messageWindow_ = CreateWindowExW(0, kMessageClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                     instance_, nullptr);
    if (!messageWindow_) {
        return false;
    }
    // The session pointer is stored only after creation; messages that arrive before then find
    // null in MessageProcedure and go to DefWindowProc.
    SetWindowLongPtrW(messageWindow_, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
    {
        std::lock_guard lock(machine_.kernel().Mutex());
        // The window must be recorded before HandleRequests runs. Requests queued before this
        // point are drained by that call, and later ones are posted to the window, so none is left
        // waiting.
        machine_.Part<Shell>().SetShellWindow(GetCurrentProcessId(), messageWindow_);
    }
    HandleRequests();
    return true;
}

LRESULT CALLBACK ShellSession::MessageProcedure(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    auto* self = reinterpret_cast<ShellSession*>(GetWindowLongPtrW(window, GWL_USERDATA));
    if (self && message == kRequestsWaiting) {
        self->HandleRequests();
        return 0;
    }
    if (self && message == kScreenClosed) {
        self->DropClosedScreens();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void ShellSession::HandleRequests() {
    std::vector<ShellRequest> requests;
    {
        std::lock_guard lock(machine_.kernel().Mutex());
        // The queue is taken whole under the lock and handled without it. Requests queued
        // meanwhile arrive with another kRequestsWaiting.
        requests = machine_.Part<Shell>().TakeRequests();
    }
    for (const ShellRequest request : requests) {
        switch (request) {
            case ShellRequest::StartMenu:
                ToggleStartMenu();
                break;
            case ShellRequest::PowerOn:
                SwitchedOn(false);
                break;
            case ShellRequest::Boot:
                SwitchedOn(true);
                // A boot also starts the StartUp folder's programs, after SwitchedOn has opened
                // any prompt.
                RunStartUp();
                break;
            case ShellRequest::Reopened:
                // Treated like a boot, so ActivePeriod does not apply, but the startup programs
                // are not run again.
                SwitchedOn(true);
                break;
        }
    }
}

void ShellSession::ScreenClosed() {
    if (messageWindow_) {
        // Closing is only posted: the screen is destroyed later from the message loop, not during
        // the call that closed it.
        PostMessageW(messageWindow_, kScreenClosed, 0, 0);
    }
}

void ShellSession::DropClosedScreens() {
    std::erase_if(screens_, [](const auto& screen) { return !screen->IsOpen(); });
}

void ShellSession::ToggleStartMenu() {
    if (StartMenu* open = Find<StartMenu>()) {
        open->Close();
        return;
    }
    Open<StartMenu>();
}

void ShellSession::OpenSettings() {
    Open<ControlPanel>();
}

void ShellSession::SwitchedOn(bool boot) {
    // Still locked from before: the screen that asks stays, in front of
    // anything started meanwhile.
    ShellWindow* up = Find<FactoryResetScreen>();
    if (!up) {
        up = Find<PasswordPrompt>();
    }
    if (up) {
        SetWindowPos(up->Window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(up->Window());
        return;
    }
    const PromptDecision decision = DecidePrompt(machine_, boot);
    machine_.Log("password prompt: " + decision.reason);
    if (!decision.due) {
        return;
    }
    if (decision.unverifiable) {
        if (!Open<FactoryResetScreen>()) {
            machine_.Log("password prompt: cannot show the factory reset");
        }
        return;
    }
    Kernel& kernel = machine_.kernel();
    {
        std::lock_guard lock(kernel.Mutex());
        // The lock is marked due before any redirect or prompt, so the device stays locked while
        // the question is asked.
        machine_.powerOnLock().Due();
    }
    std::vector<DWORD> started;
    // A redirect that fails in any way falls through to the device's own password prompt.
    if (decision.redirect && AskRedirect(machine_, instance_, *decision.redirect, started)) {
        bool open = false;
        {
            std::lock_guard lock(kernel.Mutex());
            // Only what still runs holds the lock: a program that ended in
            // the meantime will not say so again.
            machine_.powerOnLock().HandedOver(started, [&kernel](DWORD process) {
                return kernel.FindProcess(process) != nullptr;
            });
            open = !machine_.powerOnLock().Locked();
        }
        machine_.Log(open ? "power-on lock: open (no program the redirect started runs)"
                          : "power-on lock: held by the programs the redirect started");
        return;
    }
    if (!Open<PasswordPrompt>()) {
        // Nothing may open the device by failing: say so loudly and leave
        // the password where it is; the next power-on tries again.
        machine_.Log("password prompt: cannot show the prompt");
    }
}

void ShellSession::RunStartUp() {
    // Directories are skipped and the remaining entries are started in sorted path order. A failed
    // start is logged and does not stop the others.
    const std::u16string pattern = std::u16string(kStartUpFolder) + u"\\*";
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    std::vector<std::u16string> entries;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            entries.push_back(std::u16string(kStartUpFolder) + u"\\" + found.cFileName);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::ranges::sort(entries);
    for (const std::u16string& entry : entries) {
        const Launcher::Result started = Launcher::Open(machine_, entry, u"");
        machine_.Log("startup: " + ToUtf8(entry) +
                     (started.process ? "" : ": error " + std::to_string(started.error)));
    }
}

}  // namespace device
