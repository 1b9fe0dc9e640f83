// A window system on a fake host, with the test thread entered as device
// thread 1 of process 1 and a recording class "Test" registered.
#pragma once

#include <gtest/gtest.h>

#include "fake_gwes_host.h"
#include "gwes/message_box_window.h"
#include "gwes/window_system.h"
#include "recording_proc.h"

namespace device {

class WindowSystemTest : public ::testing::Test {
  protected:
    WindowSystemTest() {
        host_.Enter(1, 1);
        Recording().system = &system_;
        Recording().log.Clear();
        WNDCLASSW cls{};
        cls.lpfnWndProc = &RecordingProc;
        cls.lpszClassName = u"Test";
        system_.RegisterClass(cls);
    }
    ~WindowSystemTest() override { Recording().system = nullptr; }

    HWND Make(DWORD style, RECT r, HWND parent = nullptr, LPCWSTR title = u"w", DWORD exStyle = 0) {
        return system_.CreateWindow(exStyle, u"Test", title, style, r.left, r.top, r.right - r.left,
                                    r.bottom - r.top, parent, nullptr, nullptr, nullptr);
    }

    // Handles every message that is waiting now, as a message loop would.
    void Pump() {
        MSG msg{};
        while (system_.ReceiveMessage(&msg, MessageFilter{}, true, false)) {
            system_.DispatchMessage(msg);
        }
    }

    FakeGwesHost host_;
    WindowSystem system_{host_};
};

}  // namespace device
