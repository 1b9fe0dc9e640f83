/*
 * Records every sound and beep in the event log, and plays a sound through the sink with the table
 * lock released.
 */
#include "gwes/sound_output.h"

namespace device {

void SoundOutput::Play(GwesLock& lock, const std::u16string& name, UINT flags) {
    host_.LogEvent("sound", name);
    if (!sink_) {
        return;
    }
    // Copied so the call keeps its own sink, even if SetSink replaces it while the lock is down.
    const Sink sink = sink_;
    lock.unlock();
    sink(name, flags);
    lock.lock();
}

void SoundOutput::Beep(UINT type) {
    std::string digits = std::to_string(type);
    host_.LogEvent("beep", std::u16string(digits.begin(), digits.end()));
}

}  // namespace device
