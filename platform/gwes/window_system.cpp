// The facade's calls on classes, windows, dialogs, message boxes and
// accelerators, and the kernel's notices of ended threads and processes.
#include "gwes/window_system.h"

#include "gwes/dialog_box.h"
#include "gwes/message_box_window.h"
#include "gwes/standard_controls.h"
#include "resources/dialog_template.h"

namespace device {

// Registers the device's own classes when the facade is built, so that message boxes, dialogs and
// the standard controls have their classes before any window can be created.
WindowSystem::WindowSystem(GwesHost& host) : host_(host) {
    MessageBoxWindow::RegisterClass(*this);
    DialogBox::RegisterClasses(*this);
    RegisterStandardControls(*this);
}

// A class is registered under the calling process, and ProcessEnded later drops it. Process 0 is
// the key that RegisterSystemClass uses for classes every process sees. A caller with no current
// process gets ATOM 0 rather than adding to that shared set.
ATOM WindowSystem::RegisterClass(const WNDCLASSW& description) {
    Lock lock = Acquire();
    const ProcessId process = host_.CurrentProcess();
    if (process == 0) {
        return 0;
    }
    host_.Track(0, process);
    return classes_.Register(process, description);
}

ATOM WindowSystem::RegisterSystemClass(const WNDCLASSW& description) {
    Lock lock = Acquire();
    return classes_.Register(0, description);
}

// Only the calling process's classes can go. With no current process the call fails, so the
// classes registered under 0 cannot be removed this way.
bool WindowSystem::UnregisterClass(LPCWSTR name) {
    Lock lock = Acquire();
    ProcessId process = host_.CurrentProcess();
    return process != 0 && classes_.Unregister(process, name);
}

// The lock is handed on so that WindowLifecycle can release it while window procedures run, as
// they must be called without it.
HWND WindowSystem::CreateWindow(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x,
                                int y, int width, int height, HWND parent, HMENU menu,
                                HINSTANCE instance, LPVOID param) {
    Lock lock = Acquire();
    return windows_.Create(lock, exStyle, className, title, style, x, y, width, height, parent,
                           menu, instance, param);
}

bool WindowSystem::DestroyWindow(HWND hwnd) {
    Lock lock = Acquire();
    return windows_.Destroy(lock, hwnd);
}

bool WindowSystem::ShowWindow(HWND hwnd, int command) {
    Lock lock = Acquire();
    return windows_.Show(lock, hwnd, command);
}

bool WindowSystem::SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    Lock lock = Acquire();
    return windows_.SetPosition(lock, hwnd, after, x, y, cx, cy, flags);
}

// Takes no lock itself; SetWindowPos does. `after` is ignored because of SWP_NOZORDER. For
// example, repaint false gives SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW, which moves and sizes
// the window without activating or redrawing it.
bool WindowSystem::MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Returns whether the window was disabled before, not whether the call succeeded.
bool WindowSystem::EnableWindow(HWND hwnd, bool enable) {
    Lock lock = Acquire();
    return windows_.Enable(lock, hwnd, enable);
}

// Each property read below follows the same pattern. It takes the table lock that WindowProperties
// requires, then hands the call on unchanged.
std::optional<RECT> WindowSystem::WindowRect(HWND hwnd) const {
    Lock lock = Acquire();
    return properties_.WindowRect(hwnd);
}

std::optional<RECT> WindowSystem::ClientRect(HWND hwnd) const {
    Lock lock = Acquire();
    return properties_.ClientRect(hwnd);
}

std::optional<POINT> WindowSystem::ClientOrigin(HWND hwnd) const {
    Lock lock = Acquire();
    return properties_.ClientOrigin(hwnd);
}

bool WindowSystem::IsWindow(HWND hwnd) const {
    Lock lock = Acquire();
    return properties_.IsWindow(hwnd);
}

bool WindowSystem::IsWindowVisible(HWND hwnd) const {
    Lock lock = Acquire();
    return properties_.IsWindowVisible(hwnd);
}

bool WindowSystem::IsWindowEnabled(HWND hwnd) const {
    Lock lock = Acquire();
    return properties_.IsWindowEnabled(hwnd);
}

HWND WindowSystem::Parent(HWND hwnd) const {
    Lock lock = Acquire();
    return properties_.Parent(hwnd);
}

std::vector<HWND> WindowSystem::Children(HWND hwnd) const {
    Lock lock = Acquire();
    return properties_.Children(hwnd);
}

std::optional<std::u16string> WindowSystem::ClassName(HWND hwnd) const {
    Lock lock = Acquire();
    return properties_.ClassName(hwnd);
}

HBRUSH WindowSystem::ClassBackground(HWND hwnd) const {
    Lock lock = Acquire();
    return properties_.ClassBackground(hwnd);
}

ThreadId WindowSystem::WindowThread(HWND hwnd) const {
    Lock lock = Acquire();
    return properties_.WindowThread(hwnd);
}

std::optional<LONG_PTR> WindowSystem::WindowLong(HWND hwnd, int index) const {
    Lock lock = Acquire();
    return properties_.WindowLong(hwnd, index);
}

std::optional<LONG_PTR> WindowSystem::SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
    Lock lock = Acquire();
    return properties_.SetWindowLong(hwnd, index, value);
}

std::optional<std::u16string> WindowSystem::WindowText(HWND hwnd) const {
    Lock lock = Acquire();
    return properties_.WindowText(hwnd);
}

bool WindowSystem::SetWindowText(HWND hwnd, std::u16string_view text) {
    Lock lock = Acquire();
    return properties_.SetWindowText(hwnd, text);
}

bool WindowSystem::SetWindowHandler(HWND hwnd, WindowHandler handler) {
    Lock lock = Acquire();
    return properties_.SetWindowHandler(hwnd, std::move(handler));
}

HWND WindowSystem::FindWindow(LPCWSTR className, LPCWSTR title) const {
    Lock lock = Acquire();
    return properties_.FindWindow(className, title);
}

std::vector<HWND> WindowSystem::TopLevelWindows() const {
    Lock lock = Acquire();
    return properties_.TopLevelWindows();
}

HWND WindowSystem::DialogItem(HWND dialog, int id) const {
    Lock lock = Acquire();
    return properties_.DialogItem(dialog, id);
}

// The desktop is repainted only when the foreground really changed. A desktop painter that follows
// the foreground window draws differently for each one.
bool WindowSystem::SetForegroundWindow(HWND hwnd) {
    Lock lock = Acquire();
    if (!activation_.SetForeground(hwnd)) {
        return false;
    }
    windows_.PaintDesktop(lock);
    return true;
}

HWND WindowSystem::ForegroundWindow() const {
    Lock lock = Acquire();
    return activation_.ForegroundWindow();
}

// The lock is passed in because changing focus may tell windows, which needs the lock released
// around their procedures.
HWND WindowSystem::SetFocus(HWND hwnd) {
    Lock lock = Acquire();
    return activation_.SetFocus(lock, hwnd);
}

HWND WindowSystem::Focus() const {
    Lock lock = Acquire();
    return activation_.FocusWindow();
}

HWND WindowSystem::SetCapture(HWND hwnd) {
    Lock lock = Acquire();
    return activation_.SetCapture(hwnd);
}

void WindowSystem::ReleaseCapture() {
    Lock lock = Acquire();
    activation_.ReleaseCapture();
}

HWND WindowSystem::Capture() const {
    Lock lock = Acquire();
    return activation_.CaptureWindow();
}

// Takes no lock: the modal loop runs without it, and DialogBox::Run reaches the window system
// through public calls that lock for themselves. A missing template or procedure, or a template
// that cannot be read, gives -1 before any window exists.
INT_PTR WindowSystem::DialogBox(HINSTANCE instance, const void* dialogTemplate, HWND owner,
                                DLGPROC proc, LPARAM param) {
    if (dialogTemplate == nullptr || proc == nullptr) {
        return -1;
    }
    std::optional<DialogTemplate> dialog = DialogTemplate::Read(dialogTemplate);
    if (!dialog) {
        return -1;
    }
    return DialogBox::Run(*this, instance, *dialog, owner, proc, param);
}

bool WindowSystem::MakeDialog(HWND hwnd, DLGPROC proc) {
    Lock lock = Acquire();
    return dialogs_.MakeDialog(hwnd, proc);
}

bool WindowSystem::EndDialog(HWND hwnd, INT_PTR result) {
    Lock lock = Acquire();
    return dialogs_.EndDialog(hwnd, result);
}

bool WindowSystem::DialogEnded(HWND hwnd) const {
    Lock lock = Acquire();
    return dialogs_.DialogEnded(hwnd);
}

std::optional<INT_PTR> WindowSystem::DialogResult(HWND hwnd) const {
    Lock lock = Acquire();
    return dialogs_.DialogResult(hwnd);
}

// These three take no lock here. The dialog manager was built with the facade itself and works
// through its public calls, each of which locks on its own.
LRESULT WindowSystem::DefDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return dialogs_.DefDialogProc(hwnd, message, wParam, lParam);
}

bool WindowSystem::IsDialogMessage(HWND dialog, const MSG& msg) {
    return dialogs_.IsDialogMessage(dialog, msg);
}

HWND WindowSystem::NextTabItem(HWND dialog, HWND from, bool previous) const {
    return dialogs_.NextTabItem(dialog, from, previous);
}

// Runs modally on the calling thread without the lock until a button is pressed. MessageBoxWindow,
// a friend, records the box in messageBoxes_ and withdraws it.
int WindowSystem::MessageBox(HWND owner, std::u16string_view text, std::u16string_view caption,
                             UINT style) {
    return MessageBoxWindow::Run(*this, owner, text, caption, style);
}

std::vector<OpenMessageBox> WindowSystem::OpenMessageBoxes() const {
    Lock lock = Acquire();
    return messageBoxes_.All();
}

// Lets the host press a button of a box listed by OpenMessageBoxes, as a tap would.
bool WindowSystem::PressMessageBoxButton(HWND box, int button) {
    Lock lock = Acquire();
    return messageBoxes_.Press(box, button);
}

// Nothing is added for an empty or missing table, and nullptr is returned. Loading the same table
// again gives the same handle.
HACCEL WindowSystem::LoadAccelerators(HINSTANCE instance, LPCWSTR name) {
    // The module's resources are read without the lock.
    std::span<const ACCEL> entries = AcceleratorTables::Find(instance, name);
    if (entries.empty()) {
        return nullptr;
    }
    Lock lock = Acquire();
    return accelerators_.Add(instance, name, entries);
}

// The match is made under the lock, which the inner scope releases before SendMessage. The window
// procedure must run without it. The high word 1 marks the command as coming from an accelerator:
// command 40001 (0x9C41) gives wParam 0x19C41.
bool WindowSystem::TranslateAccelerator(HWND hwnd, HACCEL table, const MSG& msg) {
    if (hwnd == nullptr) {
        return false;
    }
    // Stays empty when the table handle or the message matches nothing; then no message is sent.
    std::optional<WORD> command;
    {
        Lock lock = Acquire();
        command = accelerators_.Match(table, msg, input_.Modifiers());
    }
    if (!command) {
        return false;
    }
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(*command, 1), 0);
    return true;
}

// The ended thread's message boxes are dropped from the list and its windows go without messages.
// Both happen under one lock, so no other call sees one done without the other.
void WindowSystem::ThreadEnded(ThreadId thread) {
    Lock lock = Acquire();
    messageBoxes_.ThreadEnded(thread);
    windows_.ThreadEnded(lock, thread);
}

// Only the process's classes are dropped here. Its windows went already, thread by thread, through
// ThreadEnded.
void WindowSystem::ProcessEnded(ProcessId process) {
    Lock lock = Acquire();
    classes_.RemoveProcess(process);
}

}  // namespace device
