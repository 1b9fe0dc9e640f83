// Device's side of the screen, the input, the windows, message boxes and
// sounds: the window system, the drawing side and the shell's buttons and
// desktop, each called under the lock it asks for.
#include <algorithm>
#include <deque>
#include <mutex>

#include "gdi/gdi.h"
#include "gwes/gwes.h"
#include "host/device.h"
#include "shell/button_router.h"
#include "shell/desktop.h"

namespace device {

// Filled on device threads (sounds, log lines), emptied and set by the host.
struct Device::Outbox {
    std::mutex mutex;
    std::deque<std::u16string> sounds;
    std::function<void()> wake;

    // Under the lock, so that a host that has replaced its listener knows
    // the old one is no longer running.
    void Wake() {
        std::lock_guard lock(mutex);
        if (wake) {
            wake();
        }
    }
};

void Device::ConnectOutbox() {
    outbox_ = std::make_shared<Outbox>();
    // The outbox outlives the machine's threads: each sink holds it.
    machine_.log().SetListener([outbox = outbox_] { outbox->Wake(); });
    machine_.gwes().windows().SetSoundSink([outbox = outbox_](const std::u16string& name, UINT) {
        {
            std::lock_guard lock(outbox->mutex);
            // A host that never takes its sounds keeps only the latest: a
            // sound played long after its moment is worth nothing.
            if (outbox->sounds.size() == kSoundBacklog) {
                outbox->sounds.pop_front();
            }
            outbox->sounds.push_back(name);
        }
        outbox->Wake();
    });
}

std::vector<std::u16string> Device::TakeSounds() {
    std::lock_guard lock(outbox_->mutex);
    std::vector<std::u16string> taken(outbox_->sounds.begin(), outbox_->sounds.end());
    outbox_->sounds.clear();
    return taken;
}

void Device::SetChangeListener(std::function<void()> listener) {
    std::lock_guard lock(outbox_->mutex);
    outbox_->wake = std::move(listener);
}

void Device::PenDown(LONG x, LONG y, std::optional<uint32_t> tick) {
    machine_.gwes().windows().PenDown(x, y, tick);
}

void Device::PenMove(LONG x, LONG y, std::optional<uint32_t> tick) {
    machine_.gwes().windows().PenMove(x, y, tick);
}

void Device::PenUp(LONG x, LONG y, std::optional<uint32_t> tick) {
    machine_.gwes().windows().PenUp(x, y, tick);
}

void Device::KeyDown(UINT virtualKey) {
    machine_.gwes().windows().KeyDown(virtualKey);
}

void Device::KeyUp(UINT virtualKey) {
    machine_.gwes().windows().KeyUp(virtualKey);
}

void Device::Type(std::u16string_view text) {
    for (char16_t ch : text) {
        machine_.gwes().windows().TypeCharacter(ch);
    }
}

void Device::ButtonDown(HardwareButton button) {
    ButtonRouter::Route(machine_, button, true);
}

void Device::ButtonUp(HardwareButton button) {
    ButtonRouter::Route(machine_, button, false);
}

bool Device::PressButton(HardwareButton button) {
    ButtonDown(button);
    const bool settled = RunUntilIdle();
    ButtonUp(button);
    return RunUntilIdle() && settled;
}

Surface Device::CaptureScreen(ScreenView view) {
    const bool lit = view == ScreenView::Drawn || PoweredOn();
    Gdi& gdi = machine_.gdi();
    std::lock_guard lock(gdi.Mutex());
    const Surface& screen = gdi.Screen();
    // Switched off, the display is dark, whatever the last frame was.
    return lit ? screen : Surface(screen.Width(), screen.Height());
}

COLORREF Device::ScreenColor(int x, int y) {
    const bool lit = PoweredOn();
    Gdi& gdi = machine_.gdi();
    std::lock_guard lock(gdi.Mutex());
    const Surface& screen = gdi.Screen();
    if (!lit || !screen.Contains(x, y)) {
        return RGB(0, 0, 0);
    }
    return ColorFromPixel(screen.At(x, y));
}

void Device::RefreshClock() {
    if (PoweredOn()) {
        Desktop::RefreshClock(machine_);
    }
}

size_t Device::DrawingObjects() {
    Gdi& gdi = machine_.gdi();
    std::lock_guard lock(gdi.Mutex());
    return gdi.Objects().Size();
}

HWND Device::FindWindow(LPCWSTR className, LPCWSTR title) {
    return machine_.gwes().windows().FindWindow(className, title);
}

bool Device::IsWindowVisible(HWND window) {
    return machine_.gwes().windows().IsWindowVisible(window);
}

HWND Device::ForegroundWindow() {
    return machine_.gwes().windows().ForegroundWindow();
}

HWND Device::FocusWindow() {
    return machine_.gwes().windows().Focus();
}

std::vector<HWND> Device::TopLevelWindows() {
    return machine_.gwes().windows().TopLevelWindows();
}

std::optional<RECT> Device::WindowRect(HWND window) {
    return machine_.gwes().windows().WindowRect(window);
}

std::optional<LONG_PTR> Device::WindowLong(HWND window, int index) {
    return machine_.gwes().windows().WindowLong(window, index);
}

std::optional<std::u16string> Device::WindowText(HWND window) {
    return machine_.gwes().windows().WindowText(window);
}

bool Device::PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return machine_.gwes().windows().PostMessage(window, message, wParam, lParam);
}

std::vector<ShownMessageBox> Device::MessageBoxes() {
    std::vector<ShownMessageBox> shown;
    for (const OpenMessageBox& box : machine_.gwes().windows().OpenMessageBoxes()) {
        shown.push_back({box.window, box.caption, box.text, box.style, box.buttons});
    }
    return shown;
}

bool Device::AnswerMessageBox(HWND box, int button) {
    return machine_.gwes().windows().PressMessageBoxButton(box, button);
}

}  // namespace device
