/*
 * Plays WAV data through SDL audio. The constructor opens the host's default output only when the
 * host seems to have one. Play decodes each WAV from memory, converts its samples to the opened
 * device's format and replaces whatever is still queued. While output_ is 0, Play does nothing,
 * and the destructor releases the device and the audio subsystem only when both were opened.
 */
#include "sdl_sound.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace pocketpc {

namespace {

// Whether the host has anywhere to play: a sound card the kernel knows, a
// sound server's socket, or an audio driver the user chose for SDL. Without
// one, SDL's drivers would only print their failures on stderr.
bool HostHasAudioOutput() {
    // A driver named in SDL_AUDIODRIVER counts as an output without further probing.
    if (std::getenv("SDL_AUDIODRIVER") != nullptr) {
        return true;
    }
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    if (std::getline(cards, first) && !first.empty() &&
        first.find("no soundcards") == std::string::npos) {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Passing error keeps exists from throwing; a failed check counts as no socket.
    std::error_code error;
    return runtime != nullptr &&
           (std::filesystem::exists(std::filesystem::path(runtime) / "pulse" / "native", error) ||
            std::filesystem::exists(std::filesystem::path(runtime) / "pipewire-0", error));
}

}  // namespace

SdlSound::SdlSound() {
    if (!HostHasAudioOutput() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 2048;
    // With no changes allowed, spec_ receives the wanted format, which Play converts every sound
    // to.
    output_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, 0);
    if (output_ == 0) {
        // Undone here because the destructor only quits the subsystem when output_ is set.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens devices paused; unpausing lets queued samples play.
    SDL_PauseAudioDevice(output_, 0);
}

SdlSound::~SdlSound() {
    if (output_ != 0) {
        SDL_CloseAudioDevice(output_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlSound::Play(std::string_view wav) {
    if (output_ == 0) {
        return;
    }
    SDL_AudioSpec source{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* stream = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (stream == nullptr || SDL_LoadWAV_RW(stream, 1, &source, &samples, &length) == nullptr) {
        return;
    }
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(samples, SDL_FreeWAV);
    const std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> converter(
        SDL_NewAudioStream(source.format, source.channels, source.freq, spec_.format,
                           spec_.channels, spec_.freq),
        SDL_FreeAudioStream);
    // Flush releases samples the converter holds back, so Available counts them all; a 22050 Hz
    // mono 16-bit source comes out about four times as many bytes.
    if (!converter || SDL_AudioStreamPut(converter.get(), samples, static_cast<int>(length)) != 0 ||
        SDL_AudioStreamFlush(converter.get()) != 0) {
        return;
    }
    std::vector<Uint8> converted(static_cast<size_t>(SDL_AudioStreamAvailable(converter.get())));
    const int got =
        SDL_AudioStreamGet(converter.get(), converted.data(), static_cast<int>(converted.size()));
    if (got <= 0) {
        return;
    }
    // Clearing first makes a new sound cut off the old one.
    SDL_ClearQueuedAudio(output_);
    SDL_QueueAudio(output_, converted.data(), static_cast<Uint32>(got));
}

}  // namespace pocketpc
