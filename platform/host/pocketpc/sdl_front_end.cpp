#include "sdl_front_end.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>

#include "key_bindings.h"
#include "sdl_sound.h"

namespace pocketpc {

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr Uint32 kFrameMilliseconds = 16;

template <typename T, void (*Destroy)(T*)>
struct SdlDeleter {
    void operator()(T* object) const { Destroy(object); }
};
using Window = std::unique_ptr<SDL_Window, SdlDeleter<SDL_Window, SDL_DestroyWindow>>;
using Renderer = std::unique_ptr<SDL_Renderer, SdlDeleter<SDL_Renderer, SDL_DestroyRenderer>>;
using Texture = std::unique_ptr<SDL_Texture, SdlDeleter<SDL_Texture, SDL_DestroyTexture>>;

// SDL_Init and SDL_Quit for the life of the window.
class SdlVideo {
  public:
    SdlVideo() : ok_(SDL_Init(SDL_INIT_VIDEO) == 0) {}
    ~SdlVideo() { SDL_Quit(); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool ok() const { return ok_; }

  private:
    bool ok_;
};

// Turns host events into device input; the mouse is the stylus, so only the
// left button draws, and a drag that leaves the window stays on its edge.
class InputMapper {
  public:
    explicit InputMapper(InteractiveDevice& device) : device_(device) {}

    // Returns false when the window was asked to close.
    bool Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    penDown_ = true;
                    Pen(PenAction::Down, event.button.x, event.button.y);
                }
                break;
            case SDL_MOUSEMOTION:
                if (penDown_) {
                    Pen(PenAction::Move, event.motion.x, event.motion.y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && penDown_) {
                    penDown_ = false;
                    Pen(PenAction::Up, event.button.x, event.button.y);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                Key(event.key);
                break;
            case SDL_TEXTINPUT:
                static_cast<void>(device_.Type(event.text.text));
                break;
            default:
                break;
        }
        return true;
    }

    void Pen(PenAction action, int x, int y) {
        // A pen event the device refuses is dropped, as a real screen would.
        static_cast<void>(
            device_.Pen(action, std::clamp(x, 0, kWidth - 1), std::clamp(y, 0, kHeight - 1)));
    }

  private:
    void Key(const SDL_KeyboardEvent& key) {
        if (key.keysym.sym == SDLK_BACKSPACE && key.type == SDL_KEYDOWN) {
            // Text input brings no character for it; held down, it repeats.
            static_cast<void>(device_.Type("\b"));
            return;
        }
        const KeyBinding* binding = FindKeyBinding(key.keysym.sym);
        if (binding == nullptr || key.repeat != 0) {
            return;
        }
        const bool down = key.type == SDL_KEYDOWN;
        if (binding->button) {
            device_.Button(*binding->button, down);
        } else if (down) {
            device_.PowerButton();
        }
    }

    InteractiveDevice& device_;
    bool penDown_ = false;
};

}  // namespace

int SdlFrontEnd::Run(InteractiveDevice& device, const WindowOptions& options, std::ostream& err) {
    const SdlVideo video;
    if (!video.ok()) {
        err << "pocketpc: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    const int scale = std::max(1, options.scale);
    const Window window(SDL_CreateWindow("Pocket PC", SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, kWidth * scale, kHeight * scale,
                                         0));
    const Renderer renderer(window ? SDL_CreateRenderer(window.get(), -1, 0) : nullptr);
    const Texture texture(renderer ? SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGB888,
                                                       SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                                   : nullptr);
    if (!texture || SDL_RenderSetLogicalSize(renderer.get(), kWidth, kHeight) != 0) {
        err << "pocketpc: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    SdlSound sound;
    InputMapper input(device);
    const Uint64 start = SDL_GetTicks64();
    const int64_t replayStart = options.replay.empty() ? 0 : options.replay.front().time;
    size_t replayed = 0;
    for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
        SDL_Event event;
        bool open = true;
        while (SDL_PollEvent(&event)) {
            open = input.Handle(event) && open;
        }
        if (!open) {
            break;
        }
        const auto elapsed = static_cast<int64_t>(SDL_GetTicks64() - start);
        while (replayed < options.replay.size() &&
               options.replay[replayed].time - replayStart <= elapsed) {
            const PenEvent& pen = options.replay[replayed++];
            input.Pen(pen.action, pen.x, pen.y);
        }
        const Screenshot screen = device.Capture();
        if (screen.width == kWidth && screen.height == kHeight) {
            SDL_UpdateTexture(texture.get(), nullptr, screen.pixels.data(), kWidth * 4);
        }
        SDL_RenderClear(renderer.get());
        SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
        SDL_RenderPresent(renderer.get());
        for (const std::string& wav : device.TakeSounds()) {
            sound.Play(wav);
        }
        SDL_Delay(kFrameMilliseconds);
    }
    return 0;
}

}  // namespace pocketpc
