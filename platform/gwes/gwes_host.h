// What the window system needs of the machine it runs in: who is calling, the
// virtual clock, a way to block a device thread, and the event log. The
// kernel provides the real one; tests may provide their own.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "gwes/window_handle.h"

namespace device {

// The table lock as the window system's collaborators hold it: a call that
// takes one releases it around what it calls out to (window procedures,
// painters, listeners) and holds it again when it returns.
using GwesLock = std::unique_lock<std::mutex>;

class GwesHost {
  public:
    virtual ~GwesHost() = default;

    // The lock that guards the window system's tables.
    virtual std::mutex& TableLock() = 0;
    // The calling device thread and its process; 0 on a host thread.
    virtual ThreadId CurrentThread() const = 0;
    virtual ProcessId CurrentProcess() const = 0;
    // The virtual tick count in milliseconds.
    virtual uint32_t Now() const = 0;
    // Blocks the calling thread, counted as waiting, until `ready` holds or the
    // clock reaches `deadline`. `lock` holds TableLock() on entry and on return
    // and is released while blocked; `ready` is evaluated with it held. False
    // when nothing left could ever end the wait (the caller gives up). May
    // throw to end the calling thread.
    virtual bool Wait(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready,
                      std::optional<uint32_t> deadline) = 0;
    // Something a waiting thread may be waiting for has changed. Called with
    // TableLock() held.
    virtual void WakeWaiters() = 0;
    // Appends an entry to the device's event log, e.g. ("sound", "\Windows\a.wav").
    virtual void LogEvent(const std::string& kind, const std::u16string& detail) = 0;
    // The calling thread (or its process) has started to use the window
    // system: the host calls ThreadEnded (ProcessEnded) when it ends. Called
    // with TableLock() held.
    virtual void Track(ThreadId thread, ProcessId process) = 0;
};

}  // namespace device
