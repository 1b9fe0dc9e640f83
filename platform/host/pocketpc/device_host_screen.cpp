// DeviceHost's side of the screen, the pen, the buttons, message boxes and
// sounds: the window system and the drawing.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <mutex>

#include "base/utf.h"
#include "device_host.h"
#include "gdi/gdi.h"
#include "gwes/gwes.h"
#include "host_file.h"
#include "shell/button_router.h"
#include "shell/desktop.h"
#include "shell/install/installer.h"

namespace pocketpc {

namespace {

// A dropped file bigger than this is a mistake (a disk image), not a file
// for a handheld.
constexpr size_t kDroppedFileLimit = 64 * 1024 * 1024;

// Puts `bytes` in the store at `devicePath`, whole or not at all: they go
// through an anonymous host file that the store copies as any host file.
DWORD PutBytes(device::ObjectStore& store, std::u16string_view devicePath, std::string_view bytes) {
    const int fd = ::memfd_create("dropped", MFD_CLOEXEC);
    if (fd < 0) {
        return ERROR_OUTOFMEMORY;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ::close(fd);
            return ERROR_OUTOFMEMORY;
        }
        written += static_cast<size_t>(n);
    }
    const DWORD result = store.Put("/proc/self/fd/" + std::to_string(fd), devicePath);
    ::close(fd);
    return result;
}

}  // namespace

void DeviceHost::AttachScreen() {
    std::function<void()> wake;
    if (sounds_) {
        std::lock_guard lock(sounds_->mutex);
        wake = sounds_->wake;
    }
    sounds_ = std::make_shared<SoundQueue>();
    sounds_->wake = std::move(wake);
    // A line in the event log wakes the window too, which streams it.
    device_->machine().log().SetListener([queue = sounds_] { queue->Wake(); });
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

void DeviceHost::Tab(bool back) {
    if (!device_) {
        return;
    }
    device::WindowSystem& windows = device_->machine().gwes().windows();
    if (back) {
        windows.KeyDown(VK_SHIFT);
    }
    device_->Type(u"\t");
    if (back) {
        windows.KeyUp(VK_SHIFT);
    }
}

std::string DeviceHost::DropFile(const std::string& host_path) {
    const std::filesystem::path path(host_path);
    const std::string name = path.filename().string();
    // Confined, the device cannot open the user's file: the drop reader (the
    // broker outside) hands it a private copy to read instead.
    const std::optional<HostFileCopy> copy =
        dropReader_ ? dropReader_(host_path) : HostFileCopy::Direct(path);
    if (!copy) {
        return "cannot take " + name + ": the file could not be read";
    }
    const HostFileText file = ReadHostFile(copy->path(), kDroppedFileLimit);
    if (!file.text) {
        return "cannot take " + name + ": " + file.error;
    }
    return ReceiveFile(name, *file.text);
}

std::string DeviceHost::ReceiveFile(const std::string& name, std::string_view bytes) {
    if (!device_) {
        return "cannot take " + name + ": no device is open";
    }
    device::Machine& machine = device_->machine();
    const std::u16string devicePath = u"\\My Documents\\" + device::FromUtf8(name);
    const bool plainName = !name.empty() && name != "." && name != ".." &&
                           name.find_first_of("/\\") == std::string::npos;
    const DWORD stored =
        plainName ? PutBytes(machine.store(), devicePath, bytes) : DWORD{ERROR_INVALID_NAME};
    if (stored != ERROR_SUCCESS) {
        const std::string line = "drop: " + name + " cannot be copied to \\My Documents: error " +
                                 std::to_string(stored);
        machine.Log(line);
        return line;
    }
    std::string extension = std::filesystem::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".cab") {
        const std::string line = "drop: " + name + " copied to \\My Documents";
        machine.Log(line);
        return line;
    }
    const bool started = device::StartInstaller(machine, devicePath).process != nullptr;
    const std::string line = started ? "drop: " + name + " handed to the installer"
                                     : "drop: the installer cannot start for " + name;
    machine.Log(line);
    return line;
}

Screenshot DeviceHost::Capture() {
    if (!device_) {
        return {};
    }
    if (device_->PoweredOn()) {
        device::Desktop::RefreshClock(device_->machine());
    }
    return CaptureUnless(nullptr).value_or(Screenshot{});
}

std::optional<Screenshot> DeviceHost::CaptureIfChanged(const Screenshot& shown) {
    if (!device_) {
        return std::nullopt;
    }
    if (device_->PoweredOn()) {
        device::Desktop::RefreshClock(device_->machine());
    }
    return CaptureUnless(&shown);
}

std::optional<Screenshot> DeviceHost::CaptureUnless(const Screenshot* shown) {
    device::Gdi& gdi = device_->machine().gdi();
    const bool on = device_->PoweredOn();
    std::lock_guard lock(gdi.Mutex());
    const device::Surface& screen = gdi.Screen();
    const size_t count = static_cast<size_t>(screen.Width()) * screen.Height();
    // Switched off, the display is dark, whatever the last frame was.
    const auto same = [&] {
        if (screen.Width() != shown->width || screen.Height() != shown->height) {
            return false;
        }
        return on ? screen.Pixels() == shown->pixels
                  : std::ranges::all_of(shown->pixels, [](uint32_t p) { return p == 0; });
    };
    if (shown != nullptr && same()) {
        return std::nullopt;
    }
    return Screenshot{screen.Width(), screen.Height(),
                      on ? screen.Pixels() : std::vector<uint32_t>(count, 0)};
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
