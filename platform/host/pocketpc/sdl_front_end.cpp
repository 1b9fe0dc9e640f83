#include "sdl_front_end.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <sstream>

#include "device_body.h"
#include "display_fit.h"
#include "host_file.h"
#include "key_bindings.h"
#include "png_encoder.h"
#include "sdl_sound.h"

namespace pocketpc {

namespace {

constexpr int kBodyWidth = DeviceBody::kWidth;
constexpr int kBodyHeight = DeviceBody::kHeight;
// The device draws on its own (timers, the clock, a program's work) without
// telling the window, so the window looks again after a while: soon while
// the user is at work (the program answers input), rarely a second after.
constexpr int64_t kBusyLook = 33;
constexpr int64_t kIdleLook = 250;
constexpr int64_t kStillAfter = 1000;
// What --frames counts: sixtieths of a second.
constexpr Uint32 kFrameMilliseconds = 16;

template <typename T, void (*Destroy)(T*)>
struct SdlDeleter {
    void operator()(T* object) const { Destroy(object); }
};
using Window = std::unique_ptr<SDL_Window, SdlDeleter<SDL_Window, SDL_DestroyWindow>>;
using Renderer = std::unique_ptr<SDL_Renderer, SdlDeleter<SDL_Renderer, SDL_DestroyRenderer>>;
using Texture = std::unique_ptr<SDL_Texture, SdlDeleter<SDL_Texture, SDL_DestroyTexture>>;

// SDL_Init and SDL_Quit for the life of the window. The window never needs
// the screen saver inhibited or a desktop session's services.
class SdlVideo {
  public:
    SdlVideo() {
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    ~SdlVideo() { SDL_Quit(); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

// The device in its body: host events become pen input, button presses and
// typed text; the picture is the body with the screen in it.
class BodyWindow {
  public:
    explicit BodyWindow(InteractiveDevice& device) : device_(device) {}

    // Returns false when the window was asked to close.
    bool Handle(const SDL_Event& event) {
        // How long ago the host saw the event: the pen reaches the device
        // stamped with its own time, however late this loop gets to it.
        const Uint32 age = SDL_GetTicks() - event.common.timestamp;
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    MouseDown(event.button.x, event.button.y, age);
                }
                break;
            case SDL_MOUSEMOTION:
                if (penDown_) {
                    Pen(PenAction::Move, event.motion.x, event.motion.y, age);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    MouseUp(event.button.x, event.button.y, age);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                Key(event.key);
                break;
            case SDL_TEXTINPUT:
                static_cast<void>(device_.Type(event.text.text));
                break;
            case SDL_DROPFILE:
                device_.DropFile(event.drop.file);
                SDL_free(event.drop.file);
                break;
            case SDL_WINDOWEVENT:
                bodyChanged_ = true;  // shown again, resized: draw it all
                break;
            default:
                break;
        }
        return true;
    }

    // A pen event on the screen, seen `age` milliseconds ago, given to the
    // device as it comes; body coordinates outside the screen stay on its
    // edge.
    void Pen(PenAction action, int bodyX, int bodyY, Uint32 age) {
        int x = 0;
        int y = 0;
        DeviceBody::OnScreen(bodyX, bodyY, x, y);
        device_.Pen(action, x, y, age);
    }
    void ScreenPen(PenAction action, int x, int y, Uint32 age) {
        Pen(action, x + DeviceBody::kScreenLeft, y + DeviceBody::kScreenTop, age);
    }

    // Draws what changed since the last call: the body when a button moved,
    // the screen when the device drew. False when nothing did.
    bool Compose(std::vector<uint32_t>& frame) {
        std::optional<Screenshot> screen = device_.CaptureIfChanged(lastScreen_);
        if (!screen && !bodyChanged_) {
            return false;
        }
        if (bodyChanged_) {
            frame = DeviceBody::Paint(pressed_);
            bodyChanged_ = false;
            if (!screen) {
                screen = lastScreen_;
            }
        }
        if (screen && screen->width == DeviceBody::kScreenWidth &&
            screen->height == DeviceBody::kScreenHeight) {
            for (int y = 0; y < screen->height; ++y) {
                std::copy_n(screen->pixels.begin() + static_cast<ptrdiff_t>(y) * screen->width,
                            screen->width,
                            frame.begin() +
                                static_cast<ptrdiff_t>(y + DeviceBody::kScreenTop) * kBodyWidth +
                                DeviceBody::kScreenLeft);
            }
            lastScreen_ = std::move(*screen);
        }
        return true;
    }

  private:
    void MouseDown(int x, int y, Uint32 age) {
        int screenX = 0;
        int screenY = 0;
        if (DeviceBody::OnScreen(x, y, screenX, screenY)) {
            penDown_ = true;
            Pen(PenAction::Down, x, y, age);
        } else if (const std::optional<BodyButton> button = DeviceBody::ButtonAt(x, y)) {
            heldByMouse_ = button;
            Press(*button, true);
        }
    }
    void MouseUp(int x, int y, Uint32 age) {
        if (penDown_) {
            penDown_ = false;
            Pen(PenAction::Up, x, y, age);
        }
        if (heldByMouse_) {
            Press(*heldByMouse_, false);
            heldByMouse_.reset();
        }
    }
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
        Press(BodyButton{binding->button}, key.type == SDL_KEYDOWN);
    }
    void Press(const BodyButton& button, bool down) {
        if (button.hardware) {
            device_.Button(*button.hardware, down);
        } else if (down) {
            device_.PowerButton();
        }
        pressed_ = down ? std::optional<BodyButton>(button) : std::nullopt;
        bodyChanged_ = true;
    }

    InteractiveDevice& device_;
    bool penDown_ = false;
    std::optional<BodyButton> heldByMouse_;
    // The button drawn pressed.
    std::optional<BodyButton> pressed_;
    bool bodyChanged_ = true;
    Screenshot lastScreen_;
};

// Wakes the waiting window from any thread: one event at a time is enough.
class Waker {
  public:
    Waker() : type_(SDL_RegisterEvents(1)) {}
    void Wake() {
        if (type_ != static_cast<Uint32>(-1) && !pending_.exchange(true)) {
            SDL_Event event{};
            event.type = type_;
            SDL_PushEvent(&event);
        }
    }
    // Called before looking at the device, so that a change after the look
    // wakes the window again.
    void Reset() { pending_ = false; }

  private:
    Uint32 type_;
    std::atomic<bool> pending_{false};
};

}  // namespace

std::function<void(std::string_view)> SdlFrontEnd::SoundPlayer() {
    auto sound = std::make_shared<std::optional<SdlSound>>();
    return [sound](std::string_view wav) {
        if (!*sound) {
            sound->emplace();  // the first sound opens the host's audio, if it has any
        }
        (*sound)->Play(wav);
    };
}

std::string SdlFrontEnd::KeyHelp() {
    std::ostringstream text;
    text << "keys (the buttons on the device's body do the same when clicked):\n";
    for (const KeyBinding& binding : KeyBindings()) {
        text << "  " << binding.help << "\n";
    }
    text << "  typing: text to the program with the focus; Backspace deletes\n";
    return text.str();
}

int SdlFrontEnd::Run(InteractiveDevice& device, const WindowOptions& options, std::ostream& err) {
    const SdlVideo video;
    if (!video.ok()) {
        err << "pocketpc: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    int scale = options.scale;
    if (scale == 0) {
        SDL_Rect usable{};
        scale = SDL_GetDisplayUsableBounds(0, &usable) == 0
                    ? FitScale(kBodyWidth, kBodyHeight, usable.w, usable.h)
                    : 1;
    }
    const Window window(SDL_CreateWindow("Pocket PC", SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, kBodyWidth * scale,
                                         kBodyHeight * scale, 0));
    // The software renderer, straight to the window (no GPU texture behind
    // it): a GPU driver would start threads of its own before the device is
    // confined, and the window draws little.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Renderer renderer(window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE)
                                   : nullptr);
    const Texture texture(renderer ? SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGB888,
                                                       SDL_TEXTUREACCESS_STREAMING, kBodyWidth,
                                                       kBodyHeight)
                                   : nullptr);
    if (!texture || SDL_RenderSetLogicalSize(renderer.get(), kBodyWidth, kBodyHeight) != 0) {
        err << "pocketpc: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_StartTextInput();
    if (options.start) {
        if (const int status = options.start(); status != 0) {
            return status;
        }
    }
    const std::function<void(std::string_view)> play = options.play ? options.play : SoundPlayer();
    Waker waker;
    device.SetChangeListener([&waker] { waker.Wake(); });
    BodyWindow body(device);
    std::vector<uint32_t> frame;
    const Uint64 start = SDL_GetTicks64();
    const int64_t replayStart = options.replay.empty() ? 0 : options.replay.front().time;
    size_t replayed = 0;
    int64_t lastInput = 0;
    const std::optional<int64_t> closeAt =
        options.frames ? std::optional<int64_t>(int64_t{*options.frames} * kFrameMilliseconds)
                       : std::nullopt;
    for (bool open = true; open;) {
        waker.Reset();
        const auto elapsed = static_cast<int64_t>(SDL_GetTicks64() - start);
        while (replayed < options.replay.size() &&
               options.replay[replayed].time - replayStart <= elapsed) {
            // Each replayed event keeps its place in the file's timing.
            const PenEvent& pen = options.replay[replayed++];
            body.ScreenPen(pen.action, pen.x, pen.y,
                           static_cast<Uint32>(elapsed - (pen.time - replayStart)));
        }
        if (body.Compose(frame)) {
            SDL_UpdateTexture(texture.get(), nullptr, frame.data(), kBodyWidth * 4);
            SDL_RenderClear(renderer.get());
            SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
            SDL_RenderPresent(renderer.get());
        }
        for (const std::string& wav : device.TakeSounds()) {
            play(wav);
        }
        if (closeAt && elapsed >= *closeAt) {
            break;
        }
        // Sleep until something happens: an event, a sound, the next pen
        // event of a replay, the close time, or the next look at the screen.
        int64_t wait = elapsed - lastInput < kStillAfter ? kBusyLook : kIdleLook;
        if (replayed < options.replay.size()) {
            wait = std::min(wait, options.replay[replayed].time - replayStart - elapsed);
        }
        if (closeAt) {
            wait = std::min(wait, *closeAt - elapsed);
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<int64_t>(wait, 1)))) {
            do {
                open = body.Handle(event) && open;
            } while (SDL_PollEvent(&event));
            lastInput = static_cast<int64_t>(SDL_GetTicks64() - start);
        }
    }
    device.SetChangeListener(nullptr);
    if (!options.picture.empty()) {
        const std::optional<std::string> png =
            EncodePng(Screenshot{kBodyWidth, kBodyHeight, std::move(frame)});
        if (!png || !WriteHostFile(options.picture, *png).ok()) {
            err << "pocketpc: cannot save the picture " << options.picture << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace pocketpc
