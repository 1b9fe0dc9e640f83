// Plays the device's WAV sounds through SDL audio.
#pragma once

#include <SDL2/SDL_audio.h>

#include <string_view>

namespace pocketpc {

class SdlSound {
  public:
    // Opens the host's default audio output; without one (no sound card, a
    // headless test) every Play is silently dropped.
    SdlSound();
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    bool available() const { return output_ != 0; }

    // Stops what is playing and starts `wav`, as the device does when a
    // program plays a new sound. A file SDL cannot read is skipped.
    void Play(std::string_view wav);

  private:
    SDL_AudioDeviceID output_ = 0;
    SDL_AudioSpec spec_{};
};

}  // namespace pocketpc
