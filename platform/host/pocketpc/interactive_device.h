// The device as the windowed front end sees it: input in, pictures and
// sounds out, on the host's clock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script_host.h"

namespace pocketpc {

class InteractiveDevice {
  public:
    virtual ~InteractiveDevice() = default;

    // A pen event at screen coordinates (0 to 239 and 0 to 319) that the host
    // saw `age` milliseconds ago: the program gets it stamped with the tick
    // of that moment, not of the call.
    virtual void Pen(PenAction action, int x, int y, uint32_t age) = 0;
    virtual void Button(device::HardwareButton button, bool down) = 0;
    virtual void PowerButton() = 0;
    // A host file dropped on the window, read and given to ReceiveFile;
    // what happened, in a line fit to show (a failure says why).
    virtual std::string DropFile(const std::string& hostPath) = 0;
    // The device's side of a dropped file named `name` (no folders) holding
    // `bytes`: it is copied to \My Documents, as the platform's desktop sync
    // does, and a cabinet is handed to the installer. The event log says
    // which, and so does the line returned, fit to show the user.
    virtual std::string ReceiveFile(const std::string& name, std::string_view bytes) = 0;
    // Text from the host's keyboard (UTF-8), to the focus window.
    virtual Status Type(const std::string& text) = 0;
    // The Tab key (with Shift held when `back`), to the focus window.
    virtual void Tab(bool back) = 0;
    virtual bool PoweredOn() = 0;
    // The device's state folder.
    virtual std::filesystem::path StateFolder() const = 0;
    // The whole device saved to host folder `folder` (once it is idle), or
    // put back from it and rebooted into.
    virtual Status SaveSnapshot(const std::filesystem::path& folder) = 0;
    virtual Status RestoreSnapshot(const std::filesystem::path& folder) = 0;
    // A warm reset, or a clean boot to the factory image.
    virtual Status Reset(bool factory) = 0;
    // The event log's lines written since the last call (all of them after
    // a device was opened), each "tick text".
    virtual std::vector<std::string> TakeNewLog() = 0;
    // The screen as it is now (the taskbar clock brought up to date).
    virtual Screenshot Capture() = 0;
    // The screen when it differs from `shown` (nothing otherwise), the
    // taskbar clock brought up to date first.
    virtual std::optional<Screenshot> CaptureIfChanged(const Screenshot& shown) = 0;
    // Called, from any thread, when the device played a sound or wrote to
    // its event log; it must only wake the caller. Null stops it.
    virtual void SetChangeListener(std::function<void()> listener) = 0;
    // The WAV files the device played since the last call, oldest first, as
    // their bytes.
    virtual std::vector<std::string> TakeSounds() = 0;
};

}  // namespace pocketpc
