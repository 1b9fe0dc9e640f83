/*
 * Helpers of the InkConfig test fixture: starting the program, finding its window, ending it
 * cleanly, and reading list frames off the screen.
 */
#include "InkConfig/tests/ConfigDevice.h"

namespace inkconfig_test {

ConfigDevice::ConfigDevice() : InstalledDevice(INKCONFIG_PACKAGE_TREE) {}

ConfigDevice::~ConfigDevice() {
    // The program's own close request, so that it ends before the device.
    if (HWND config = ConfigWindow()) {
        device->PostMessage(config, WM_DESTROY, 0, 0);
        device->RunUntilIdle();
        // The exit may show a message box, such as the conflict message; each is answered OK and
        // the device is run again so the process can finish.
        for (const device::ShownMessageBox& box : device->MessageBoxes()) {
            device->AnswerMessageBox(box.window, IDOK);
        }
        device->RunUntilIdle();
    }
}

DWORD ConfigDevice::StartConfig() {
    return StartProgram(u"\\Program Files\\Inkseal\\InkConfig.exe");
}

HWND ConfigDevice::ConfigWindow() {
    return device->FindWindow(u"INKCONFIG", u"InkConfig");
}

bool ConfigDevice::FrameAt(RECT box) {
    // Corners are rounded: sample the middle of each edge.
    const LONG midX = (box.left + box.right) / 2, midY = (box.top + box.bottom) / 2;
    // For box {33,135,123,265} it samples (33,200), (122,200), (78,135) and (78,264), since right
    // and bottom are exclusive.
    return Pixel(box.left, midY) == RGB(0, 0, 0) && Pixel(box.right - 1, midY) == RGB(0, 0, 0) &&
           Pixel(midX, box.top) == RGB(0, 0, 0) && Pixel(midX, box.bottom - 1) == RGB(0, 0, 0);
}

bool ConfigDevice::OptionsPageAnswers() {
    constexpr RECT kAttemptList = {33, 135, 123, 265};
    Tap(kAttemptButton);
    const bool opened = FrameAt(kAttemptList);
    if (opened) {
        // A second tap closes the list, leaving the page as it was.
        Tap(kAttemptButton);
    }
    return opened;
}

}  // namespace inkconfig_test
