// Sounds the device plays: each recorded in the event log and handed to the
// sink the front end plays them through (none: they are only recorded).
//
// Owns: the sound sink.
// Lock: the table lock, held by the caller for every call; Play releases it
// while the sink runs.
#pragma once

#include <functional>
#include <string>

#include "gwes/gwes_host.h"
#include "winuser.h"

namespace device {

class SoundOutput {
  public:
    using Sink = std::function<void(const std::u16string& name, UINT flags)>;

    explicit SoundOutput(GwesHost& host) : host_(host) {}
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    void Play(GwesLock& lock, const std::u16string& name, UINT flags);
    // MessageBeep: recorded with its type, nothing to play.
    void Beep(UINT type);
    void SetSink(Sink sink) { sink_ = std::move(sink); }

  private:
    GwesHost& host_;
    Sink sink_;
};

}  // namespace device
