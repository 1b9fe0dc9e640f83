/*
 * Implements the installed-device fixture. The constructor makes a temporary folder, starts a
 * device whose state lives under it, and copies every regular file of the package tree to the same
 * backslash path on the device. The registry helpers read and write the product key under
 * HKEY_CURRENT_USER as little-endian bytes. The pen and program helpers run the device until it is
 * idle before returning, so later screen and log checks see the results.
 */
#include "tests/InstalledDevice.h"

#include <stdlib.h>

#include "settings/Sha256.h"
#include "toolkit/DrawLabel.h"

namespace product_test {

namespace {

constexpr const char16_t* kProductKey = u"Software\\Brightmoor\\InksealStd";

}  // namespace

InstalledDevice::InstalledDevice(const std::filesystem::path& tree) {
    std::string pattern = testing::TempDir() + "inkseal_XXXXXX";
    // mkdtemp rewrites the XXXXXX in the pattern's own buffer, which is why the writable data() is
    // passed.
    folder = mkdtemp(pattern.data());
    device = std::make_unique<device::Device>(folder / "state");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::u16string path;
        // Widens each byte of the relative path to one unit and turns '/' into '\'. For example
        // "Program Files/Inkseal/InkLogin.exe" becomes "\Program Files\Inkseal\InkLogin.exe".
        for (const char c : entry.path().lexically_relative(tree).generic_string()) {
            path += c == '/' ? u'\\' : static_cast<char16_t>(c);
        }
        EXPECT_TRUE(device->Put(entry.path(), u"\\" + path)) << entry.path();
    }
}

InstalledDevice::~InstalledDevice() {
    // The device is released before its folder is removed. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    device.reset();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void InstalledDevice::SetNumber(const char16_t* name, DWORD value) {
    // Little-endian byte order: 444 = 0x1BC becomes {0xBC, 0x01, 0, 0}.
    device::RegistryValue number{name,
                                 REG_DWORD,
                                 {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                                  static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)}};
    ASSERT_EQ(device->SetValue(HKEY_CURRENT_USER, kProductKey, number), ERROR_SUCCESS);
}

void InstalledDevice::SetText(const char16_t* name, std::u16string_view text) {
    device::RegistryValue value{name, REG_SZ, {}};
    // Appends the terminator and stores each unit low byte first, so "qz" takes six bytes.
    for (const char16_t unit : std::u16string(text) + u'\0') {
        value.data.push_back(static_cast<BYTE>(unit));
        value.data.push_back(static_cast<BYTE>(unit >> 8));
    }
    ASSERT_EQ(device->SetValue(HKEY_CURRENT_USER, kProductKey, value), ERROR_SUCCESS);
}

void InstalledDevice::RecordDigest(const char16_t* name, std::u16string_view devicePath) {
    const std::optional<std::string> bytes = device->Get(devicePath);
    ASSERT_TRUE(bytes.has_value());
    char16_t hex[SHA256_HEX_CHARS];
    // The hex digest is stored as text through SetText, in the same product key.
    Sha256HexOf(bytes->data(), bytes->size(), hex);
    SetText(name, hex);
}

std::optional<DWORD> InstalledDevice::Number(const char16_t* name) {
    const std::optional<device::RegistryValue> value =
        device->QueryValue(HKEY_CURRENT_USER, kProductKey, name);
    // Only a REG_DWORD of exactly four bytes counts; narrower or wider data gives no value.
    if (!value || value->type != REG_DWORD || value->data.size() != 4) {
        return std::nullopt;
    }
    return static_cast<DWORD>(value->data[0] | value->data[1] << 8 | value->data[2] << 16 |
                              value->data[3] << 24);
}

DWORD InstalledDevice::StartProgram(std::u16string_view path) {
    const std::optional<DWORD> process = device->Start(path);
    EXPECT_TRUE(process.has_value());
    EXPECT_TRUE(device->RunUntilIdle());
    // If the start failed, the expectation has already recorded it, and 0 is returned as the
    // process id.
    return process.value_or(0);
}

// Runs the device until idle after the pen goes down and again after it comes up, so the program
// handles the press before the release.
void InstalledDevice::Tap(POINT at) {
    device->PenDown(at.x, at.y);
    ASSERT_TRUE(device->RunUntilIdle());
    device->PenUp(at.x, at.y);
    ASSERT_TRUE(device->RunUntilIdle());
}

int InstalledDevice::LogCount(const std::string& text) const {
    int count = 0;
    for (const device::LogLine& line : device->Log()) {
        count += line.text.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

bool InstalledDevice::Ended(DWORD process, int code) const {
    // Matches the exact wording of the device's process-end log line.
    return device->LogContains("process " + std::to_string(process) + " ended: exit code " +
                               std::to_string(code));
}

COLORREF InstalledDevice::Pixel(int x, int y) {
    return device->ScreenColor(x, y);
}

// Right and bottom are exclusive: {0, 0, 2, 2} yields four pixels in the order (0,0), (1,0),
// (0,1), (1,1).
std::vector<COLORREF> InstalledDevice::Area(RECT area) {
    const device::Surface screen = device->CaptureScreen();
    std::vector<COLORREF> pixels;
    for (LONG y = area.top; y < area.bottom; ++y) {
        for (LONG x = area.left; x < area.right; ++x) {
            pixels.push_back(device::ColorFromPixel(screen.At(x, y)));
        }
    }
    return pixels;
}

std::vector<POINT> InstalledDevice::InkOfText(LPCWSTR text, int x, int y) {
    std::vector<POINT> ink;
    // The GDI calls below run inside the joined device, and the guest is held until the function
    // returns.
    auto guest = device->Join();
    if (guest == nullptr) {
        ADD_FAILURE() << "cannot join the device";
        return ink;
    }
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 240, 320);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const RECT all = {0, 0, 240, 320};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawLabel(dc, text, FALSE, x, y, RGB(0, 0, 0));
    for (int py = 0; py < 320; ++py) {
        for (int px = 0; px < 240; ++px) {
            // Only pixels exactly black count; lighter edge pixels of the text are left out.
            if (GetPixel(dc, px, py) == RGB(0, 0, 0)) {
                ink.push_back(POINT{px, py});
            }
        }
    }
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return ink;
}

bool InstalledDevice::ScreenShows(const std::vector<POINT>& ink, COLORREF colour) {
    for (const POINT& point : ink) {
        if (Pixel(point.x, point.y) != colour) {
            return false;
        }
    }
    // An empty ink list gives false, so text that drew nothing can never pass as shown.
    return !ink.empty();
}

}  // namespace product_test
