// DeviceHost's side of the screen, the pen, the buttons, message boxes,
// sounds and dropped files.

#include <algorithm>
#include <filesystem>

#include "base/utf.h"
#include "device_host.h"
#include "host_file.h"

namespace pocketpc {

namespace {

// A dropped file bigger than this is a mistake (a disk image), not a file
// for a handheld.
constexpr size_t kDroppedFileLimit = 64 * 1024 * 1024;

// The device's screen as the script and the window take it.
Screenshot ToScreenshot(const device::Surface& screen) {
    // Width, height and pixels taken as the device reports them.
    return Screenshot{screen.Width(), screen.Height(), screen.Pixels()};
}

}  // namespace

void DeviceHost::SetChangeListener(std::function<void()> listener) {
    // Kept so that every device Open makes later gets it too, not only the one open now.
    changeListener_ = std::move(listener);
    if (device_) {
        device_->SetChangeListener(changeListener_);
    }
}

Status DeviceHost::Pen(PenAction action, int x, int y) {
    if (!device_) {
        return NoDevice();
    }
    // nullopt leaves the tick to the device, so script pen input happens "now".
    GivePen(action, x, y, std::nullopt);
    return Status::Ok();
}

void DeviceHost::Pen(PenAction action, int x, int y, uint32_t age) {
    // `age` is how many milliseconds ago the pen event happened: with Now() at 10,000 and age 30,
    // the event is given tick 9,970, in unsigned 32-bit arithmetic.
    if (device_) {
        // The device's tick follows the host's clock (it stands still only
        // while the device is off, when the pen is ignored anyway).
        GivePen(action, x, y, static_cast<uint32_t>(device_->Now()) - age);
    }
}

// Expects an open device; both Pen overloads check before calling.
void DeviceHost::GivePen(PenAction action, int x, int y, std::optional<uint32_t> time) {
    switch (action) {
        case PenAction::Down:
            device_->PenDown(x, y, time);
            break;
        case PenAction::Move:
            device_->PenMove(x, y, time);
            break;
        case PenAction::Up:
            device_->PenUp(x, y, time);
            break;
    }
}

Status DeviceHost::Press(device::HardwareButton button) {
    if (!device_) {
        return NoDevice();
    }
    // The button is held down until the device settles, then released; if settling fails, the
    // failure is returned before ButtonUp is sent.
    device_->ButtonDown(button);
    if (Status settled = RunUntilIdle(); !settled.ok()) {
        return settled;
    }
    device_->ButtonUp(button);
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
    if (!device_) {
        return;
    }
    if (down) {
        device_->ButtonDown(button);
    } else {
        device_->ButtonUp(button);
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
    if (back) {
        // Shift is held around the tab character so the device sees Shift+Tab and moves focus
        // back.
        device_->KeyDown(VK_SHIFT);
    }
    device_->Type(u"\t");
    if (back) {
        device_->KeyUp(VK_SHIFT);
    }
}

std::string DeviceHost::DropFile(const std::string& hostPath) {
    const std::filesystem::path path(hostPath);
    const std::string name = path.filename().string();
    // Confined, the device cannot open the user's file: the drop reader (the
    // broker outside) hands it a private copy to read instead.
    std::string error;
    // With no reader set, the device opens the host file directly. A reader may return nothing and
    // put the reason in `error`; an empty reason gets the generic text.
    const std::optional<HostFileCopy> copy =
        dropReader_ ? dropReader_(hostPath, error) : HostFileCopy::Direct(path);
    if (!copy) {
        return "cannot take " + name + ": " + (error.empty() ? "it could not be read" : error);
    }
    // At most kDroppedFileLimit bytes are read; a larger or unreadable file comes back with text
    // unset and an error.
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
    // The device's one-line report of the drop, shown to the user as it is.
    return device_->Drop(name, bytes).line;
}

Screenshot DeviceHost::Capture() {
    if (!device_) {
        return {};
    }
    // The clock is refreshed before each capture here and in CaptureIfChanged, so both take the
    // screen the same way.
    device_->RefreshClock();
    return ToScreenshot(device_->CaptureScreen());
}

std::optional<Screenshot> DeviceHost::CaptureIfChanged(const Screenshot& shown) {
    if (!device_) {
        return std::nullopt;
    }
    device_->RefreshClock();
    const device::Surface screen = device_->CaptureScreen();
    // Same size and identical pixels count as unchanged, and nothing is returned.
    if (screen.Width() == shown.width && screen.Height() == shown.height &&
        screen.Pixels() == shown.pixels) {
        return std::nullopt;
    }
    return ToScreenshot(screen);
}

WindowState DeviceHost::FindWindow(const std::string& className, const std::string& title) {
    if (!device_) {
        return WindowState::Absent;
    }
    const std::u16string wideClass = device::FromUtf8(className);
    const std::u16string wideTitle = device::FromUtf8(title);
    // An empty class or title becomes nullptr, so that part of the search matches any window.
    const HWND window = device_->FindWindow(className.empty() ? nullptr : wideClass.c_str(),
                                            title.empty() ? nullptr : wideTitle.c_str());
    if (!window) {
        return WindowState::Absent;
    }
    return device_->IsWindowVisible(window) ? WindowState::Visible : WindowState::Hidden;
}

Status DeviceHost::AnswerMessageBox(int button) {
    if (!device_) {
        return NoDevice();
    }
    const std::vector<device::ShownMessageBox> boxes = device_->MessageBoxes();
    if (boxes.empty()) {
        return Status::Failure("no message box is open");
    }
    // Only the last box in the device's list is answered.
    if (!device_->AnswerMessageBox(boxes.back().window, button)) {
        return Status::Failure("the message box \"" + device::ToUtf8(boxes.back().caption) +
                               "\" has no such button");
    }
    return Status::Ok();
}

std::vector<std::string> DeviceHost::TakeSounds() {
    std::vector<std::string> wavs;
    if (!device_) {
        return wavs;
    }
    for (const std::u16string& name : device_->TakeSounds()) {
        // Each reported sound name is read as a device file; a name with no file is skipped.
        if (std::optional<std::string> wav = device_->Get(name)) {
            wavs.push_back(std::move(*wav));
        }
    }
    return wavs;
}

}  // namespace pocketpc
