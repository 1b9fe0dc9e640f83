/*
 * Sets up a device's drawing side: the screen surface, the font library, the file reader and the
 * stock objects. The stock objects are registered as stock, so the handle table never removes
 * them. Every new DC gets the stock black pen, white brush and system font, and a memory DC starts
 * on the shared 1 x 1 default bitmap. ReadHostFile reads a host file with POSIX calls in 64 KiB
 * chunks. It gives up on directories, on read errors and on files past the size cap.
 */
#include "gdi/gdi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>

#include "base/utf.h"

namespace device {
namespace {

// No picture of the device comes near this; a larger file is not read to its
// end (a device path can lead to no endless host file, but a host path can).
constexpr size_t kMaxPictureFileBytes = 64 * 1024 * 1024;

// The negative height requests an em of 11 pixels. The rest of the zeroed LOGFONTW terminates the
// six-character face name.
LOGFONTW SystemFontDescription() {
    LOGFONTW font{};
    font.lfHeight = -FontLibrary::kDefaultEmPixels;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    const std::u16string_view face = u"Tahoma";
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return font;
}

// The default reader treats the device path, converted to UTF-8, as a host path.
std::optional<std::vector<unsigned char>> ReadDevicePathAsHostPath(std::u16string_view path) {
    return ReadHostFile(ToUtf8(path));
}

}  // namespace

std::optional<std::vector<unsigned char>> ReadHostFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::vector<unsigned char> bytes;
    struct stat st;
    // A directory sets ok to false, so the loop never reads.
    bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    unsigned char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried instead of counting as failure.
        if (n < 0 && errno == EINTR)
            continue;
        // n == 0 is end of file, so the read succeeds; a negative n is an error.
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
        // The check runs after each chunk, so reading stops at most one chunk past the cap. A file
        // of exactly 64 MiB still succeeds.
        ok = bytes.size() <= kMaxPictureFileBytes;
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return bytes;
}

Gdi::Gdi() : Gdi(Options{}) {}

Gdi::Gdi(Options options)
    : screen_(kScreenWidth, kScreenHeight),
      fonts_(std::move(options.fontFolder)),
      readFile_(options.readFile ? std::move(options.readFile) : ReadDevicePathAsHostPath) {
    // Each stock constant indexes stock_. Slots not filled here stay nullptr, which Stock returns
    // as is.
    const auto brush = [&](int index, COLORREF color, bool hollow) {
        stock_[index] = objects_.Add(std::make_shared<Brush>(Brush{hollow, color, 0}), true);
    };
    brush(WHITE_BRUSH, RGB(255, 255, 255), false);
    brush(LTGRAY_BRUSH, RGB(192, 192, 192), false);
    brush(GRAY_BRUSH, RGB(128, 128, 128), false);
    brush(DKGRAY_BRUSH, RGB(64, 64, 64), false);
    brush(BLACK_BRUSH, RGB(0, 0, 0), false);
    brush(NULL_BRUSH, 0, true);
    const auto pen = [&](int index, int style, COLORREF color) {
        stock_[index] = objects_.Add(std::make_shared<Pen>(Pen{style, 1, color, 0}), true);
    };
    pen(WHITE_PEN, PS_SOLID, RGB(255, 255, 255));
    pen(BLACK_PEN, PS_SOLID, RGB(0, 0, 0));
    pen(NULL_PEN, PS_NULL, 0);
    const LOGFONTW system = SystemFontDescription();
    stock_[SYSTEM_FONT] = objects_.Add(std::make_shared<Font>(Font{system, nullptr, 0}), true);
    // Memory DCs start on this shared 1 x 1 bitmap, which has no selections yet.
    defaultBitmap_ = objects_.Add(std::make_shared<Bitmap>(Bitmap{Surface(1, 1), 0}), true);
}

void* Gdi::Stock(int index) const {
    // Out-of-range indexes, including negative ones, give nullptr.
    if (index < 0 || index >= static_cast<int>(stock_.size()))
        return nullptr;
    return stock_[static_cast<size_t>(index)];
}

namespace {

// Each selection pairs a stock handle with the object found for it, so the DC shares the stock
// object.
void SelectDefaults(Gdi& gdi, DeviceContext& dc) {
    HandleTable& objects = gdi.Objects();
    dc.PenSelection() =
        Selection<Pen>(gdi.Stock(BLACK_PEN), objects.Find<Pen>(gdi.Stock(BLACK_PEN)));
    dc.BrushSelection() =
        Selection<Brush>(gdi.Stock(WHITE_BRUSH), objects.Find<Brush>(gdi.Stock(WHITE_BRUSH)));
    dc.FontSelection() =
        Selection<Font>(gdi.Stock(SYSTEM_FONT), objects.Find<Font>(gdi.Stock(SYSTEM_FONT)));
}

}  // namespace

void* Gdi::CreateScreenDc(POINT origin, std::vector<RECT> clip) {
    auto dc = std::make_shared<DeviceContext>(screen_, origin, std::move(clip));
    SelectDefaults(*this, *dc);
    return objects_.Add(std::move(dc));
}

bool Gdi::SetScreenDcView(const void* hdc, POINT origin, std::vector<RECT> clip) {
    const auto dc = objects_.Find<DeviceContext>(hdc);
    // A memory DC's view follows its bitmap, so only screen DCs can be moved. A stale handle or a
    // handle that is not a DC also gives false.
    if (dc == nullptr || dc->IsMemory())
        return false;
    dc->SetView(origin, std::move(clip));
    return true;
}

void* Gdi::CreateMemoryDc() {
    // Because of the default bitmap, a fresh memory DC draws into one pixel until another bitmap
    // is selected.
    auto dc =
        std::make_shared<DeviceContext>(defaultBitmap_, objects_.Find<Bitmap>(defaultBitmap_));
    SelectDefaults(*this, *dc);
    return objects_.Add(std::move(dc));
}

std::optional<std::vector<unsigned char>> Gdi::ReadFile(std::u16string_view path) const {
    return readFile_(path);
}

void Gdi::SetLanguages(LANGID system, LANGID userInterface) {
    systemLanguage_ = system;
    userInterfaceLanguage_ = userInterface;
}

}  // namespace device
