// DeviceHost's side of the screen, the pen, the buttons, message boxes and
// sounds, while the machine has no window system: each says so.

#include "device_host.h"

namespace pocketpc {

namespace {

Status NoWindowSystem() {
    return Status::Failure("this device has no window system yet");
}

}  // namespace

void DeviceHost::AttachScreen() {}
Status DeviceHost::Pen(PenAction, int, int) {
    return NoWindowSystem();
}
Status DeviceHost::Press(device::HardwareButton) {
    return NoWindowSystem();
}
void DeviceHost::Button(device::HardwareButton, bool) {}
void DeviceHost::PowerButton() {}
void DeviceHost::Tick() {}
Screenshot DeviceHost::Capture() {
    return {};
}
WindowState DeviceHost::FindWindow(const std::string&, const std::string&) {
    return WindowState::Absent;
}
Status DeviceHost::AnswerMessageBox() {
    return NoWindowSystem();
}
std::vector<std::string> DeviceHost::TakeSounds() {
    return {};
}

}  // namespace pocketpc
