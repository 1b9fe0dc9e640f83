// A device with the test thread joined to one of its processes as the
// program (its module is the toolkit's test art, so `instance` holds an icon
// for every id the controls draw and a page skin, bitmap 300), a plain page
// window at the screen's origin that records the private messages and taps it
// receives, pen input in screen coordinates, and the machine's screen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "host/device.h"
#include "windows.h"

namespace toolkit_test {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Received&) const = default;
};

class ToolkitDevice : public ::testing::Test {
  protected:
    ToolkitDevice();
    ~ToolkitDevice() override;

    // Handles every message waiting now, as the program's loop would.
    void Pump();
    void PenDown(int x, int y);
    void PenMove(int x, int y);
    void PenUp(int x, int y);
    void Tap(int x, int y) {
        PenDown(x, y);
        PenUp(x, y);
    }
    // Moves the virtual clock, then handles what became due.
    void Advance(uint32_t ms);
    // What the page received since the last call.
    std::vector<Received> TakeReceived();
    // The screen pixel at (x, y) as a COLORREF.
    COLORREF ScreenPixel(int x, int y);
    // A copy of `area` of the screen.
    device::Surface Screenshot(const RECT& area);
    // How many drawing objects the device holds (stock objects included).
    size_t GdiObjects();

    std::filesystem::path folder;
    std::unique_ptr<device::Device> device;
    std::unique_ptr<device::GuestBinding> guest;
    HINSTANCE instance = nullptr;
    HWND page = nullptr;
};

}  // namespace toolkit_test
