/*
 * Sets up each test's world: a fresh device in a temporary folder, with the test art placed in it
 * and joined as the running program, and a page window whose procedure records what it receives
 * into one file-wide list. Pen input and clock moves each pump the queue afterwards, so the
 * windows have handled them before a test reads TakeReceived, screen pixels or drawing-object
 * counts. The destructor undoes this setup in reverse order.
 */
#include "toolkit/tests/ToolkitDevice.h"

#include <stdlib.h>

namespace toolkit_test {
namespace {

constexpr char16_t kArtPath[] = u"\\Windows\\tkart.dll";

std::vector<Received> g_received;

LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages numbered 3000 and up, such as the table's 6024, are recorded and answered with 0,
    // as are pen-down taps; all other messages get default handling.
    if (message >= 3000 || message == WM_LBUTTONDOWN) {
        g_received.push_back({message, wParam, lParam});
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

ToolkitDevice::ToolkitDevice() {
    std::string pattern = (std::filesystem::temp_directory_path() / "toolkit-XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside the buffer itself, so the folder name is read from its
    // return.
    folder = mkdtemp(pattern.data());
    device = std::make_unique<device::Device>(folder / "state");
    EXPECT_TRUE(device->Put(TOOLKIT_TEST_ART, kArtPath));
    guest = device->Join(kArtPath, true);
    instance = GetModuleHandleW(nullptr);
    WNDCLASSW cls = {};
    cls.lpfnWndProc = &PageProc;
    cls.hInstance = instance;
    cls.lpszClassName = u"Toolkit Test Page";
    RegisterClassW(&cls);
    page = CreateWindowExW(0, u"Toolkit Test Page", u"Toolkit Test Page", WS_VISIBLE, 0, 0, 240,
                           320, nullptr, nullptr, instance, nullptr);
    // The messages from creating the page are handled and then dropped, so each test starts with
    // nothing received.
    Pump();
    g_received.clear();
}

ToolkitDevice::~ToolkitDevice() {
    // The page is destroyed before its class is unregistered, and the binding is released before
    // the device it joins.
    DestroyWindow(page);
    UnregisterClassW(u"Toolkit Test Page", instance);
    guest.reset();
    device.reset();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void ToolkitDevice::Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&msg);
    }
}

void ToolkitDevice::PenDown(int x, int y) {
    device->PenDown(x, y);
    Pump();
}

void ToolkitDevice::PenMove(int x, int y) {
    device->PenMove(x, y);
    Pump();
}

void ToolkitDevice::PenUp(int x, int y) {
    device->PenUp(x, y);
    Pump();
}

void ToolkitDevice::Advance(uint32_t ms) {
    device->Advance(ms);
    Pump();
}

std::vector<Received> ToolkitDevice::TakeReceived() {
    std::vector<Received> taken;
    // Swapping leaves the shared list empty, so each call returns only what arrived since the
    // previous call.
    taken.swap(g_received);
    return taken;
}

COLORREF ToolkitDevice::ScreenPixel(int x, int y) {
    return device->ScreenColor(x, y);
}

device::Surface ToolkitDevice::Screenshot(const RECT& area) {
    const device::Surface screen = device->CaptureScreen();
    device::Surface shot(area.right - area.left, area.bottom - area.top);
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            shot.At(x, y) = screen.At(area.left + x, area.top + y);
        }
    }
    return shot;
}

size_t ToolkitDevice::GdiObjects() {
    return device->DrawingObjects();
}

}  // namespace toolkit_test
