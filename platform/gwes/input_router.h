// Pen and key input from the host, routed to the windows: pointer messages
// go to the capture window, else to the enabled window under the pen (a
// press there activates its top-level window); keys go to the focus window
// of the foreground thread. Input may carry the host's event time.
//
// Owns: whether the pen is down and the time of its last message, the keys
// held down, the input gate (false drops input: the device is off) and the
// listener of presses no window takes.
// Lock: the table lock, held by the caller for every call; PenDown releases
// it while the desktop paints and the tap listener runs.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>

#include "gwes/desktop_painting.h"
#include "gwes/gwes_host.h"
#include "gwes/thread_queues.h"
#include "gwes/window_activation.h"
#include "gwes/window_tree.h"

namespace device {

class InputRouter {
  public:
    using TapListener = std::function<void(LONG x, LONG y)>;
    using InputGate = std::function<bool()>;

    InputRouter(GwesHost& host, WindowTree& tree, ThreadQueues& queues,
                WindowActivation& activation, DesktopPainting& desktop)
        : host_(host), tree_(tree), queues_(queues), activation_(activation), desktop_(desktop) {}
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // Screen coordinates; see WindowSystem for the times.
    void PenDown(GwesLock& lock, LONG x, LONG y, std::optional<uint32_t> time);
    void PenMove(LONG x, LONG y, std::optional<uint32_t> time);
    void PenUp(LONG x, LONG y, std::optional<uint32_t> time);
    void KeyDown(UINT virtualKey);
    void KeyUp(UINT virtualKey);
    bool KeyIsDown(UINT virtualKey) const { return keys_[virtualKey & 0xFF]; }
    // FSHIFT, FCONTROL and FALT of the modifier keys held now.
    BYTE Modifiers() const;
    void TypeCharacter(char16_t ch);

    void SetDesktopTapListener(TapListener listener) { desktopTap_ = std::move(listener); }
    void SetInputGate(InputGate gate) { inputGate_ = std::move(gate); }

  private:
    // False when no window takes the pointer there (the desktop does).
    bool PostPointer(UINT message, LONG x, LONG y, std::optional<uint32_t> time);
    bool InputAllowed() const { return !inputGate_ || inputGate_(); }
    void PostKey(UINT message, UINT virtualKey, char16_t typed = 0);

    GwesHost& host_;
    WindowTree& tree_;
    ThreadQueues& queues_;
    WindowActivation& activation_;
    DesktopPainting& desktop_;
    bool penDown_ = false;
    // The time of the last pointer message posted.
    uint32_t lastPenTime_ = 0;
    std::bitset<256> keys_;
    TapListener desktopTap_;
    InputGate inputGate_;
};

}  // namespace device
