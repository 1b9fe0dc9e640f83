// The words of Device's interface: the values it takes and hands out, for a
// host that names them without driving a device (a script's fake device, the
// window's key table).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gdi/surface.h"
#include "registry/registry_key.h"
#include "shell/hardware_button.h"
#include "windows.h"

namespace device {

// What a screen capture shows: the display as a user sees it (dark while the
// device is off), or the frame the device last drew, lit or not (for a test
// that proves nothing drew while it was off).
enum class ScreenView { Shown, Drawn };

// A message box the device shows, as the host sees it.
struct ShownMessageBox {
    HWND window = nullptr;
    std::u16string caption;
    std::u16string text;
    UINT style = 0;
    std::vector<int> buttons;  // IDOK, IDCANCEL ... left to right
};

// A program the device was asked to open: its process, or why not.
struct Launched {
    std::optional<DWORD> process;
    DWORD error = ERROR_SUCCESS;
};

// The object store's size and what is left of it, in bytes.
struct StoreSpace {
    uint64_t capacity = 0;
    uint64_t room = 0;
};

// What became of a file dropped on the device.
struct DroppedFile {
    enum class Outcome {
        Copied,      // to \My Documents
        Installing,  // a cabinet, copied and handed to the installer
        // Not taken: not copied (`error` says why), or a cabinet whose
        // installer could not start.
        Refused,
    };
    Outcome outcome = Outcome::Refused;
    DWORD error = ERROR_SUCCESS;
    // The event log's line, fit to show the user.
    std::string line;
};

}  // namespace device
