// DeviceHost's side of the screen, the pen, the buttons, message boxes and
// sounds: the window system and the drawing.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>

#include "device_host.h"
#include "gdi/gdi.h"
#include "gwes/gwes.h"
#include "shell/button_router.h"
#include "shell/desktop.h"
#include "shell/install/installer.h"
#include "store/utf8.h"

namespace pocketpc {

void DeviceHost::AttachScreen() {
    std::function<void()> wake;
    if (sounds_) {
        std::lock_guard lock(sounds_->mutex);
        wake = sounds_->wake;
    }
    sounds_ = std::make_shared<SoundQueue>();
    sounds_->wake = std::move(wake);
    device_->machine().gwes().windows().SetSoundSink(
        [queue = sounds_](const std::u16string& name, UINT) {
            {
                std::lock_guard lock(queue->mutex);
                queue->names.push_back(name);
            }
            queue->Wake();
        });
}

void DeviceHost::SetChangeListener(std::function<void()> listener) {
    if (!sounds_) {
        sounds_ = std::make_shared<SoundQueue>();
    }
    std::lock_guard lock(sounds_->mutex);
    sounds_->wake = std::move(listener);
}

Status DeviceHost::Pen(PenAction action, int x, int y) {
    if (!device_) {
        return NoDevice();
    }
    GivePen(action, x, y, std::nullopt);
    return Status::Ok();
}

void DeviceHost::Pen(PenAction action, int x, int y, uint32_t age) {
    if (device_) {
        // The device's tick follows the host's clock (it stands still only
        // while the device is off, when the pen is ignored anyway).
        GivePen(action, x, y, static_cast<uint32_t>(device_->Now()) - age);
    }
}

void DeviceHost::GivePen(PenAction action, int x, int y, std::optional<uint32_t> time) {
    device::WindowSystem& windows = device_->machine().gwes().windows();
    switch (action) {
        case PenAction::Down:
            windows.PenDown(x, y, time);
            break;
        case PenAction::Move:
            windows.PenMove(x, y, time);
            break;
        case PenAction::Up:
            windows.PenUp(x, y, time);
            break;
    }
}

Status DeviceHost::Press(device::HardwareButton button) {
    if (!device_) {
        return NoDevice();
    }
    device::ButtonRouter::Route(device_->machine(), button, true);
    if (Status settled = RunUntilIdle(); !settled.ok()) {
        return settled;
    }
    device::ButtonRouter::Route(device_->machine(), button, false);
    return Status::Ok();
}

Status DeviceHost::Type(const std::string& text) {
    if (!device_) {
        return NoDevice();
    }
    device_->Type(device::FromUtf8(text));
    return Status::Ok();
}

void DeviceHost::Button(device::HardwareButton button, bool down) {
    if (device_) {
        device::ButtonRouter::Route(device_->machine(), button, down);
    }
}

void DeviceHost::PowerButton() {
    if (device_) {
        device_->PowerButton();
    }
}

void DeviceHost::DropFile(const std::string& host_path) {
    const std::filesystem::path path(host_path);
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!device_ || extension != ".cab") {
        return;
    }
    const std::optional<HostFileCopy> bytes =
        dropReader_ ? dropReader_(host_path) : HostFileCopy::Direct(path);
    if (!bytes) {
        return;
    }
    // As Device::InstallCabinet, from the copy, under the dropped file's name.
    const std::u16string cabinet = u"\\My Documents\\" + device::FromUtf8(path.filename().string());
    if (device_->Put(bytes->path(), cabinet)) {
        static_cast<void>(device::StartInstaller(device_->machine(), cabinet));
    }
}

Screenshot DeviceHost::Capture() {
    if (!device_) {
        return {};
    }
    device::Gdi& gdi = device_->machine().gdi();
    if (!device_->PoweredOn()) {
        // Switched off: the display is dark.
        std::lock_guard lock(gdi.Mutex());
        const size_t pixels = static_cast<size_t>(gdi.Screen().Width()) * gdi.Screen().Height();
        return {gdi.Screen().Width(), gdi.Screen().Height(), std::vector<uint32_t>(pixels, 0)};
    }
    device::Desktop::RefreshClock(device_->machine());
    std::lock_guard lock(gdi.Mutex());
    return {gdi.Screen().Width(), gdi.Screen().Height(), gdi.Screen().Pixels()};
}

std::optional<Screenshot> DeviceHost::CaptureIfChanged(const Screenshot& shown) {
    if (!device_) {
        return std::nullopt;
    }
    device::Desktop::RefreshClock(device_->machine());
    device::Gdi& gdi = device_->machine().gdi();
    std::lock_guard lock(gdi.Mutex());
    const device::Surface& screen = gdi.Screen();
    if (screen.Width() == shown.width && screen.Height() == shown.height &&
        screen.Pixels() == shown.pixels) {
        return std::nullopt;
    }
    return Screenshot{screen.Width(), screen.Height(), screen.Pixels()};
}

WindowState DeviceHost::FindWindow(const std::string& className, const std::string& title) {
    if (!device_) {
        return WindowState::Absent;
    }
    device::WindowSystem& windows = device_->machine().gwes().windows();
    const std::u16string wideClass = device::FromUtf8(className);
    const std::u16string wideTitle = device::FromUtf8(title);
    const HWND window = windows.FindWindow(className.empty() ? nullptr : wideClass.c_str(),
                                           title.empty() ? nullptr : wideTitle.c_str());
    if (!window) {
        return WindowState::Absent;
    }
    return windows.IsWindowVisible(window) ? WindowState::Visible : WindowState::Hidden;
}

Status DeviceHost::AnswerMessageBox(int button) {
    if (!device_) {
        return NoDevice();
    }
    device::WindowSystem& windows = device_->machine().gwes().windows();
    const std::vector<device::OpenMessageBox> boxes = windows.OpenMessageBoxes();
    if (boxes.empty()) {
        return Status::Failure("no message box is open");
    }
    if (!windows.PressMessageBoxButton(boxes.back().window, button)) {
        return Status::Failure("the message box \"" + device::ToUtf8(boxes.back().caption) +
                               "\" has no such button");
    }
    return Status::Ok();
}

std::vector<std::string> DeviceHost::TakeSounds() {
    std::vector<std::u16string> names;
    if (sounds_) {
        std::lock_guard lock(sounds_->mutex);
        names.swap(sounds_->names);
    }
    std::vector<std::string> wavs;
    for (const std::u16string& name : names) {
        if (std::optional<std::string> wav = device_->Get(name)) {
            wavs.push_back(std::move(*wav));
        }
    }
    return wavs;
}

}  // namespace pocketpc
