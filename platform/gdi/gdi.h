// The drawing side of one device: its screen, its drawing objects by handle,
// its typeface and the language its user interface is set to. The machine
// owns one; the API calls of a device thread reach it through CurrentGdi().
//
// Every member must be used with Mutex() held: the API calls take it for their
// whole run; the window system and the host take it to reach the screen.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/font_library.h"
#include "gdi/handle_table.h"
#include "gdi/surface.h"
#include "winnls.h"

namespace device {

class Gdi {
  public:
    static constexpr int kScreenWidth = 240;
    static constexpr int kScreenHeight = 320;
    static constexpr int kPixelsPerInch = 96;

    // Reads a whole file of the device by its device path; nothing when it
    // cannot be read.
    using FileReader =
        std::function<std::optional<std::vector<unsigned char>>(std::u16string_view path)>;

    struct Options {
        std::string fontFolder = "/usr/share/wine/fonts";
        // Without one, device paths are read as host paths (the drawing tests'
        // way); the machine reads them from its object store.
        FileReader readFile;
    };

    Gdi();
    explicit Gdi(Options options);
    Gdi(const Gdi&) = delete;
    Gdi& operator=(const Gdi&) = delete;

    std::mutex& Mutex() { return mutex_; }
    Surface& Screen() { return screen_; }
    HandleTable& Objects() { return objects_; }
    FontLibrary& Fonts() { return fonts_; }

    // The stock object `index` (GetStockObject), or nullptr.
    void* Stock(int index) const;
    // The 1 x 1 bitmap that memory DCs start with.
    void* DefaultBitmap() const { return defaultBitmap_; }

    // A DC on the screen for the window system: logical (0, 0) at `origin`,
    // drawing only inside `clip` (screen coordinates). DeleteDC ends it.
    void* CreateScreenDc(POINT origin, std::vector<RECT> clip);
    // Moves the view of screen DC `hdc` (its window moved, or what is visible
    // of it changed); false for anything but a screen DC.
    bool SetScreenDcView(const void* hdc, POINT origin, std::vector<RECT> clip);
    // A new memory DC (as CreateCompatibleDC).
    void* CreateMemoryDc();

    std::optional<std::vector<unsigned char>> ReadFile(std::u16string_view path) const;

    LANGID SystemLanguage() const { return systemLanguage_; }
    LANGID UserInterfaceLanguage() const { return userInterfaceLanguage_; }
    void SetLanguages(LANGID system, LANGID userInterface);

  private:
    std::mutex mutex_;
    Surface screen_;
    // Before the objects: fonts hold rendered sizes of the library's typeface.
    FontLibrary fonts_;
    HandleTable objects_;
    FileReader readFile_;
    std::array<void*, 14> stock_{};
    void* defaultBitmap_ = nullptr;
    LANGID systemLanguage_ = 0x0409;
    LANGID userInterfaceLanguage_ = 0x0409;
};

// The whole host file; nothing when it cannot be read.
std::optional<std::vector<unsigned char>> ReadHostFile(const std::filesystem::path& file);

}  // namespace device
