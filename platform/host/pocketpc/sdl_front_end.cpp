#include "sdl_front_end.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <csignal>
#include <atomic>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>

#include "device_body.h"
#include "display_fit.h"
#include "host_file.h"
#include "host_folders.h"
#include "key_bindings.h"
#include "overlay.h"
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
// How long a notice (a screenshot saved, a file dropped) stays on the body.
constexpr int64_t kNoticeMilliseconds = 4000;
// Room left above the window for its title bar before the window manager
// says how much it takes.
constexpr int kTitleGuess = 32;

template <typename T, void (*Destroy)(T*)>
struct SdlDeleter {
    void operator()(T* object) const { Destroy(object); }
};
using Window = std::unique_ptr<SDL_Window, SdlDeleter<SDL_Window, SDL_DestroyWindow>>;
using Renderer = std::unique_ptr<SDL_Renderer, SdlDeleter<SDL_Renderer, SDL_DestroyRenderer>>;
using Texture = std::unique_ptr<SDL_Texture, SdlDeleter<SDL_Texture, SDL_DestroyTexture>>;

// SDL_Init and SDL_Quit for the life of the window. The window never needs
// the screen saver inhibited or a desktop session's services.
// Set by Ctrl+C, kill or a closed terminal; a signal handler reaches no more.
volatile std::sig_atomic_t g_closeAsked = 0;

// Those signals close the window as its close button does, so what was asked
// for at the end (the picture, the log, the snapshot) is still done.
void CloseOnEndingSignals() {
    struct sigaction action {};
    action.sa_handler = [](int) { g_closeAsked = 1; };
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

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

DisplayArea UsableArea(SDL_Window* window) {
    const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        return DisplayArea{0, 0, kBodyWidth + 100, kBodyHeight + 100};
    }
    return DisplayArea{usable.x, usable.y, usable.w, usable.h};
}

// "\r\n" and "\r" as the one line break the device's typing knows.
std::string WithPlainLineBreaks(std::string text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            plain += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// The keys' help, one line each: the device's buttons, then the window's.
std::vector<std::string> HelpLines() {
    std::vector<std::string> lines;
    for (const KeyBinding& binding : KeyBindings()) {
        lines.push_back(binding.help);
    }
    lines.push_back("Tab, Shift+Tab: next, previous control");
    lines.push_back("typing: text to the focus window");
    for (const CommandBinding& binding : CommandBindings()) {
        if (*binding.help != '\0') {
            lines.push_back(binding.help);
        }
    }
    return lines;
}

// The device in its body: host events become pen input, button presses,
// typed text and the window's own commands; the picture is the body with
// the screen in it and any overlay over them.
class BodyWindow {
  public:
    BodyWindow(InteractiveDevice& device, SDL_Window* window, int scale)
        : device_(device), window_(window), scale_(scale) {}

    // Returns false when the window was asked to close.
    bool Handle(const SDL_Event& event) {
        // How long ago the host saw the event: the pen reaches the device
        // stamped with its own time, however late this loop gets to it.
        const Uint32 age = SDL_GetTicks() - event.common.timestamp;
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && !overlay_) {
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
                if (!overlay_) {
                    static_cast<void>(device_.Type(event.text.text));
                }
                break;
            case SDL_DROPFILE:
                Tell(device_.DropFile(event.drop.file));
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
    // the screen when the device drew, the overlay when it came, went or a
    // notice ran out. False when nothing did.
    bool Compose(std::vector<uint32_t>& frame) {
        if (notice_ && SDL_GetTicks64() >= noticeUntil_) {
            notice_.reset();
            overlayChanged_ = true;
        }
        std::optional<Screenshot> screen = device_.CaptureIfChanged(lastScreen_);
        if (!screen && !bodyChanged_ && !overlayChanged_) {
            return false;
        }
        if (bodyChanged_ || base_.empty()) {
            base_ = DeviceBody::Paint(pressed_);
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
                            base_.begin() +
                                static_cast<ptrdiff_t>(y + DeviceBody::kScreenTop) * kBodyWidth +
                                DeviceBody::kScreenLeft);
            }
            lastScreen_ = std::move(*screen);
        }
        overlayChanged_ = false;
        frame = base_;
        if (overlay_) {
            PaintOverlay(frame, kBodyWidth, kBodyHeight, *overlay_, OverlayPlace::Whole);
        } else if (notice_) {
            PaintOverlay(frame, kBodyWidth, kBodyHeight, {*notice_}, OverlayPlace::Bottom);
        }
        return true;
    }

    // The body and screen as shown, without any overlay.
    const std::vector<uint32_t>& Picture() const { return base_; }

    // The title names the state folder and says whether the device is on.
    void UpdateTitle() {
        const bool on = device_.PoweredOn();
        if (title_ && *title_ == on) {
            return;
        }
        title_ = on;
        const std::string title =
            "Pocket PC - " + device_.StateFolder().string() + (on ? " - on" : " - off");
        SDL_SetWindowTitle(window_, title.c_str());
    }

    // Says what a key or a drop did: on the body for a while, and on the
    // terminal.
    void Tell(const std::string& line) {
        std::cout << "pocketpc: " << line << std::endl;
        notice_ = line;
        noticeUntil_ = SDL_GetTicks64() + kNoticeMilliseconds;
        overlayChanged_ = true;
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
        const bool down = key.type == SDL_KEYDOWN;
        if (overlay_) {
            if (down && !IsModifier(key.keysym.sym)) {
                Answer(key.keysym.sym == SDLK_y);
            }
            return;
        }
        if (down) {
            if (const std::optional<WindowCommand> command =
                    FindCommand(key.keysym.sym, key.keysym.mod)) {
                Do(*command);
                return;
            }
            if (key.keysym.sym == SDLK_TAB) {
                device_.Tab((key.keysym.mod & KMOD_SHIFT) != 0);
                return;
            }
            if (key.keysym.sym == SDLK_BACKSPACE) {
                // Text input brings no character for it; held down, it repeats.
                static_cast<void>(device_.Type("\b"));
                return;
            }
        }
        const KeyBinding* binding = FindKeyBinding(key.keysym.sym);
        if (binding == nullptr || key.repeat != 0) {
            return;
        }
        Press(BodyButton{binding->button}, down);
    }
    static bool IsModifier(SDL_Keycode key) {
        return key == SDLK_LSHIFT || key == SDLK_RSHIFT || key == SDLK_LCTRL || key == SDLK_RCTRL ||
               key == SDLK_LALT || key == SDLK_RALT || key == SDLK_LGUI || key == SDLK_RGUI;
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

    // Shows `lines` over the body until a key answers; text typed meanwhile
    // is the answer's, not the device's.
    void Show(std::vector<std::string> lines, std::optional<WindowCommand> asking) {
        overlay_ = std::move(lines);
        asking_ = asking;
        overlayChanged_ = true;
        SDL_StopTextInput();
    }
    void Ask(const std::string& question, const std::string& consequence, WindowCommand command) {
        Show({"# " + question, consequence, "", "Y: yes        any other key: no"}, command);
    }
    void Answer(bool yes) {
        const std::optional<WindowCommand> asking = asking_;
        overlay_.reset();
        asking_.reset();
        overlayChanged_ = true;
        SDL_StartTextInput();
        if (asking && yes) {
            Carry(*asking);
        } else if (asking) {
            Tell("nothing done");
        }
    }

    void Do(WindowCommand command) {
        const std::filesystem::path state = device_.StateFolder();
        switch (command) {
            case WindowCommand::Help: {
                std::vector<std::string> lines{"# Keys of this window"};
                const std::vector<std::string> help = HelpLines();
                lines.insert(lines.end(), help.begin(), help.end());
                lines.push_back("");
                lines.push_back("# State folder");
                lines.push_back(std::filesystem::absolute(state).lexically_normal().string());
                Show(std::move(lines), std::nullopt);
                return;
            }
            case WindowCommand::RestoreSnapshot: {
                std::error_code error;
                if (!std::filesystem::is_directory(NamedSnapshot(state, kQuickSnapshot), error)) {
                    Tell("no snapshot \"quick\" yet: F7 saves one");
                    return;
                }
                Ask("Restore the snapshot \"quick\"?",
                    "The device restarts in it; what it holds now is lost.", command);
                return;
            }
            case WindowCommand::WarmReset:
                Ask("Warm reset?", "Every program ends; files and settings stay.", command);
                return;
            case WindowCommand::FactoryReset:
                Ask("Factory reset?", "Everything on the device is erased.", command);
                return;
            default:
                Carry(command);
                return;
        }
    }

    // Does `command`, asked first where it takes something away.
    void Carry(WindowCommand command) {
        const std::filesystem::path state = device_.StateFolder();
        const std::filesystem::path quick = NamedSnapshot(state, kQuickSnapshot);
        switch (command) {
            case WindowCommand::Screenshot:
            case WindowCommand::BodyScreenshot:
                SaveScreenshot(command == WindowCommand::BodyScreenshot);
                return;
            case WindowCommand::SaveSnapshot:
                Report(device_.SaveSnapshot(quick), "snapshot saved to " + quick.string());
                return;
            case WindowCommand::RestoreSnapshot:
                Report(device_.RestoreSnapshot(quick), "snapshot restored from " + quick.string());
                return;
            case WindowCommand::WarmReset:
                Report(device_.Reset(false), "warm reset");
                return;
            case WindowCommand::FactoryReset:
                Report(device_.Reset(true), "factory reset");
                return;
            case WindowCommand::ZoomIn:
            case WindowCommand::ZoomOut:
                Zoom(command == WindowCommand::ZoomIn ? 1 : -1);
                return;
            case WindowCommand::Paste:
                Paste();
                return;
            case WindowCommand::Help:
                return;
        }
    }

    void Report(const Status& status, const std::string& done) {
        Tell(status.ok() ? done : status.message());
        bodyChanged_ = true;
    }

    void SaveScreenshot(bool withBody) {
        const Screenshot picture =
            withBody ? Screenshot{kBodyWidth, kBodyHeight, base_} : device_.Capture();
        const std::optional<std::string> png = EncodePng(picture);
        std::filesystem::path written;
        const Status saved =
            png ? pocketpc::SaveScreenshot(device_.StateFolder(), withBody ? "body" : "screen",
                                           *png, written)
                : Status::Failure("the picture cannot be encoded");
        Tell(saved.ok() ? "screenshot saved to " + written.string()
                        : "no screenshot: " + saved.message());
    }

    void Zoom(int step) {
        const DisplayArea usable = UsableArea(window_);
        const int largest = FitScale(kBodyWidth, kBodyHeight, usable.width, usable.height);
        const int scale = std::clamp(scale_ + step, 1, largest);
        if (scale == scale_) {
            Tell("scale " + std::to_string(scale) + (step > 0 ? ": the largest that fits" : ""));
            return;
        }
        scale_ = scale;
        int top = kTitleGuess;
        SDL_GetWindowBordersSize(window_, &top, nullptr, nullptr, nullptr);
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        const int width = kBodyWidth * scale;
        const int height = kBodyHeight * scale;
        // Kept on the display: moved back where the larger window would
        // reach past its edge.
        x = std::clamp(x, usable.x, std::max(usable.x, usable.x + usable.width - width));
        y = std::clamp(y, usable.y + top,
                       std::max(usable.y + top, usable.y + usable.height - height));
        SDL_SetWindowSize(window_, width, height);
        SDL_SetWindowPosition(window_, x, y);
        bodyChanged_ = true;
        Tell("scale " + std::to_string(scale));
    }

    void Paste() {
        if (!SDL_HasClipboardText()) {
            Tell("the clipboard holds no text");
            return;
        }
        char* text = SDL_GetClipboardText();
        if (text != nullptr) {
            static_cast<void>(device_.Type(WithPlainLineBreaks(text)));
            SDL_free(text);
        }
    }

    InteractiveDevice& device_;
    SDL_Window* window_;
    int scale_;
    bool penDown_ = false;
    std::optional<BodyButton> heldByMouse_;
    // The button drawn pressed.
    std::optional<BodyButton> pressed_;
    bool bodyChanged_ = true;
    Screenshot lastScreen_;
    // The body with the screen in it, before any overlay.
    std::vector<uint32_t> base_;
    // The help or a question, until a key closes it; the command a question
    // asks about.
    std::optional<std::vector<std::string>> overlay_;
    std::optional<WindowCommand> asking_;
    std::optional<std::string> notice_;
    Uint64 noticeUntil_ = 0;
    bool overlayChanged_ = false;
    std::optional<bool> title_;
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

// The keys of --keys as SDL events: a key's press and release, or text.
struct KeyEvents {
    std::vector<SDL_Event> events;
};

std::optional<KeyEvents> ToEvents(const ScriptedKey& scripted, std::string& error) {
    KeyEvents out;
    if (!scripted.text.empty()) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        const size_t length = std::min(scripted.text.size(), sizeof(event.text.text) - 1);
        std::copy_n(scripted.text.begin(), length, event.text.text);
        out.events.push_back(event);
        return out;
    }
    std::string name = scripted.key;
    Uint16 modifiers = 0;
    for (const auto& [prefix, modifier] :
         {std::pair<std::string, Uint16>{"Shift+", KMOD_LSHIFT}, {"Ctrl+", KMOD_LCTRL}}) {
        if (name.starts_with(prefix) && name.size() > prefix.size()) {
            modifiers |= modifier;
            name = name.substr(prefix.size());
        }
    }
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) {
        error = "no host key is named " + scripted.key;
        return std::nullopt;
    }
    for (const Uint32 type : {Uint32{SDL_KEYDOWN}, Uint32{SDL_KEYUP}}) {
        SDL_Event event{};
        event.type = type;
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.keysym.mod = modifiers;
        out.events.push_back(event);
    }
    return out;
}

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
    for (const std::string& line : HelpLines()) {
        text << "  " << line << "\n";
    }
    text << "  Backspace deletes\n";
    return text.str();
}

int SdlFrontEnd::Run(InteractiveDevice& device, const WindowOptions& options, std::ostream& err) {
    const SdlVideo video;
    CloseOnEndingSignals();
    if (!video.ok()) {
        err << "pocketpc: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    std::vector<std::pair<int64_t, SDL_Event>> scripted;
    for (const ScriptedKey& key : options.keys) {
        std::string error;
        const std::optional<KeyEvents> events = ToEvents(key, error);
        if (!events) {
            err << "pocketpc: --keys: " << error << "\n";
            return 1;
        }
        for (const SDL_Event& event : events->events) {
            scripted.emplace_back(key.time, event);
        }
    }
    const WindowPlace place =
        PlaceWindow(kBodyWidth, kBodyHeight, options.scale, UsableArea(nullptr), kTitleGuess);
    if (options.scale != 0 && place.scale != options.scale) {
        err << "pocketpc: scale " << options.scale << " does not fit the display; scale "
            << place.scale << " does\n";
    }
    const Window window(SDL_CreateWindow("Pocket PC", place.x, place.y, kBodyWidth * place.scale,
                                         kBodyHeight * place.scale, SDL_WINDOW_RESIZABLE));
    // The software renderer, straight to the window (no GPU texture behind
    // it): a GPU driver would start threads of its own before the device is
    // confined, and without a GPU OpenGL is the host's software rasteriser,
    // tens of megabytes to show a 290 x 470 picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Renderer renderer(window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE)
                                   : nullptr);
    const Texture texture(renderer ? SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGB888,
                                                       SDL_TEXTUREACCESS_STREAMING, kBodyWidth,
                                                       kBodyHeight)
                                   : nullptr);
    // Whatever size the window is given from outside, the body keeps its
    // shape at a whole scale, with a border round it.
    if (!texture || SDL_RenderSetLogicalSize(renderer.get(), kBodyWidth, kBodyHeight) != 0 ||
        SDL_RenderSetIntegerScale(renderer.get(), SDL_TRUE) != 0) {
        err << "pocketpc: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    if (int top = 0; SDL_GetWindowBordersSize(window.get(), &top, nullptr, nullptr, nullptr) == 0 &&
                     top > kTitleGuess) {
        SDL_SetWindowPosition(window.get(), place.x, place.y + top - kTitleGuess);
    }
    SDL_SetWindowMinimumSize(window.get(), kBodyWidth, kBodyHeight);
    SDL_StartTextInput();
    if (options.start) {
        if (const int status = options.start(); status != 0) {
            return status;
        }
    }
    const std::function<void(std::string_view)> play = options.play ? options.play : SoundPlayer();
    Waker waker;
    device.SetChangeListener([&waker] { waker.Wake(); });
    BodyWindow body(device, window.get(), place.scale);
    std::vector<uint32_t> frame;
    const Uint64 start = SDL_GetTicks64();
    size_t replayed = 0;
    size_t keysPressed = 0;
    int64_t lastInput = 0;
    // Never reached without --frames. A plain number: through an optional
    // the release build's optimiser lost track of the value and warned.
    const int64_t closeAt = options.frames ? int64_t{*options.frames} * kFrameMilliseconds
                                           : std::numeric_limits<int64_t>::max();
    for (bool open = true; open;) {
        waker.Reset();
        const auto elapsed = static_cast<int64_t>(SDL_GetTicks64() - start);
        while (replayed < options.replay.size() && options.replay[replayed].time <= elapsed) {
            // Each replayed event keeps its place in the file's timing.
            const PenEvent& pen = options.replay[replayed++];
            body.ScreenPen(pen.action, pen.x, pen.y, static_cast<Uint32>(elapsed - pen.time));
        }
        while (keysPressed < scripted.size() && scripted[keysPressed].first <= elapsed) {
            SDL_Event event = scripted[keysPressed++].second;
            event.common.timestamp = SDL_GetTicks();
            SDL_PushEvent(&event);
        }
        if (options.streamLog) {
            for (const std::string& line : device.TakeNewLog()) {
                std::cout << line << "\n";
            }
            std::cout.flush();
        }
        body.UpdateTitle();
        if (body.Compose(frame)) {
            SDL_SetRenderDrawColor(renderer.get(), 32, 32, 32, 255);
            SDL_UpdateTexture(texture.get(), nullptr, frame.data(), kBodyWidth * 4);
            SDL_RenderClear(renderer.get());
            SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
            SDL_RenderPresent(renderer.get());
        }
        for (const std::string& wav : device.TakeSounds()) {
            play(wav);
        }
        if (elapsed >= closeAt || g_closeAsked != 0) {
            break;
        }
        // Sleep until something happens: an event, a sound, a line of the
        // log, the next pen event or key of a replay, the close time, or the
        // next look at the screen.
        int64_t wait = elapsed - lastInput < kStillAfter ? kBusyLook : kIdleLook;
        if (replayed < options.replay.size()) {
            wait = std::min(wait, options.replay[replayed].time - elapsed);
        }
        if (keysPressed < scripted.size()) {
            wait = std::min(wait, scripted[keysPressed].first - elapsed);
        }
        wait = std::min(wait, closeAt - elapsed);
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<int64_t>(wait, 1)))) {
            do {
                open = body.Handle(event) && open;
            } while (SDL_PollEvent(&event));
            lastInput = static_cast<int64_t>(SDL_GetTicks64() - start);
        }
    }
    device.SetChangeListener(nullptr);
    if (options.streamLog) {
        for (const std::string& line : device.TakeNewLog()) {
            std::cout << line << "\n";
        }
        std::cout.flush();
    }
    if (!options.picture.empty()) {
        const std::optional<std::string> png =
            EncodePng(Screenshot{kBodyWidth, kBodyHeight, body.Picture()});
        if (!png || !WriteOutputFile(options.picture, *png).ok()) {
            err << "pocketpc: cannot save the picture " << options.picture << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace pocketpc
