#include "LoginDevice.h"

#include <stdlib.h>

#include <mutex>

#include "DrawLabel.h"
#include "PenFile.h"
#include "gdi/gdi.h"
#include "gwes/window_system.h"
#include "shell/button_router.h"

namespace inklogin_test {

LoginDevice::LoginDevice() {
    std::string pattern = testing::TempDir() + "inklogin_XXXXXX";
    folder = mkdtemp(pattern.data());
    device = std::make_unique<device::Device>(folder / "state");
    const std::filesystem::path tree = INKLOGIN_PACKAGE_TREE;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::u16string path;
        for (const char c : entry.path().lexically_relative(tree).generic_string()) {
            path += c == '/' ? u'\\' : static_cast<char16_t>(c);
        }
        EXPECT_TRUE(device->Put(entry.path(), u"\\" + path)) << entry.path();
    }
    EXPECT_TRUE(device->Put(INKLOGIN_TEMPLATE, u"\\Windows\\iseal.dat"));
}

LoginDevice::~LoginDevice() {
    // The program's own close request, and time for a wait in progress to
    // end: a device torn down under a running process would leave the
    // process's memory behind.
    if (HWND login = LoginWindow()) {
        device->windows().PostMessage(login, WM_DESTROY, 0, 0);
        device->Advance(1000);
    }
    device.reset();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void LoginDevice::SetNumber(const char16_t* name, DWORD value) {
    device::RegistryValue number{name,
                                 REG_DWORD,
                                 {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                                  static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)}};
    ASSERT_EQ(
        device->registry().Set(HKEY_CURRENT_USER, u"Software\\Brightmoor\\InksealStd", number),
        ERROR_SUCCESS);
}

void LoginDevice::SetText(const char16_t* name, std::u16string_view text) {
    device::RegistryValue value{name, REG_SZ, {}};
    for (const char16_t unit : std::u16string(text) + u'\0') {
        value.data.push_back(static_cast<BYTE>(unit));
        value.data.push_back(static_cast<BYTE>(unit >> 8));
    }
    ASSERT_EQ(device->registry().Set(HKEY_CURRENT_USER, u"Software\\Brightmoor\\InksealStd", value),
              ERROR_SUCCESS);
}

void LoginDevice::SetOwnerRecord(const char16_t* name, const char16_t* company,
                                 const char16_t* telephone, const char16_t* email) {
    device::RegistryValue record{u"Owner", REG_BINARY, std::vector<BYTE>(768, 0)};
    const struct {
        size_t offset;
        std::u16string_view text;
    } fields[] = {{0, name}, {72, company}, {516, telephone}, {566, email}};
    for (const auto& field : fields) {
        for (size_t i = 0; i < field.text.size(); ++i) {
            record.data[field.offset + 2 * i] = static_cast<BYTE>(field.text[i]);
            record.data[field.offset + 2 * i + 1] = static_cast<BYTE>(field.text[i] >> 8);
        }
    }
    ASSERT_EQ(device->registry().Set(HKEY_CURRENT_USER, u"ControlPanel\\Owner", record),
              ERROR_SUCCESS);
}

DWORD LoginDevice::StartLogin() {
    const std::optional<DWORD> process = device->Start(u"\\Program Files\\Inkseal\\InkLogin.exe");
    EXPECT_TRUE(process.has_value());
    EXPECT_TRUE(device->RunUntilIdle());
    return process.value_or(0);
}

void LoginDevice::Tap(POINT at) {
    device->windows().PenDown(at.x, at.y);
    ASSERT_TRUE(device->RunUntilIdle());
    device->windows().PenUp(at.x, at.y);
    ASSERT_TRUE(device->RunUntilIdle());
}

void LoginDevice::Sign(const char* penFile) {
    std::vector<PenEvent> events;
    std::string error;
    ASSERT_TRUE(LoadPenFile(std::filesystem::path(INKSEAL_EXAMPLES) / penFile, events, error))
        << error;
    device::WindowSystem& windows = device->windows();
    for (size_t i = 0; i < events.size(); ++i) {
        if (i > 0 && events[i].t > events[i - 1].t) {
            ASSERT_TRUE(device->Advance(events[i].t - events[i - 1].t));
        }
        const LONG x = kPadOrigin.x + events[i].x;
        const LONG y = kPadOrigin.y + events[i].y;
        switch (events[i].kind) {
            case PenKind::Down:
                windows.PenDown(x, y);
                break;
            case PenKind::Move:
                windows.PenMove(x, y);
                break;
            case PenKind::Up:
                windows.PenUp(x, y);
                break;
        }
        ASSERT_TRUE(device->RunUntilIdle());
    }
}

void LoginDevice::Press(device::HardwareButton button) {
    device::ButtonRouter::Route(device->machine(), button, true);
    ASSERT_TRUE(device->RunUntilIdle());
    device::ButtonRouter::Route(device->machine(), button, false);
    ASSERT_TRUE(device->RunUntilIdle());
}

HWND LoginDevice::LoginWindow() {
    return device->windows().FindWindow(u"INKLOGIN", u"InkLogin");
}

int LoginDevice::LogCount(const std::string& text) const {
    int count = 0;
    for (const device::LogLine& line : device->Log()) {
        count += line.text.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

bool LoginDevice::Ended(DWORD process, int code) const {
    return device->LogContains("process " + std::to_string(process) + " ended: exit code " +
                               std::to_string(code));
}

COLORREF LoginDevice::Pixel(int x, int y) {
    device::Gdi& gdi = device->machine().gdi();
    std::lock_guard<std::mutex> lock(gdi.Mutex());
    return device::ColorFromPixel(gdi.Screen().At(x, y));
}

std::vector<COLORREF> LoginDevice::Area(RECT area) {
    std::vector<COLORREF> pixels;
    for (LONG y = area.top; y < area.bottom; ++y) {
        for (LONG x = area.left; x < area.right; ++x) {
            pixels.push_back(Pixel(x, y));
        }
    }
    return pixels;
}

std::vector<POINT> LoginDevice::InkOfText(LPCWSTR text, int x, int y) {
    std::vector<POINT> ink;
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

bool LoginDevice::ScreenShows(const std::vector<POINT>& ink, COLORREF colour) {
    for (const POINT& point : ink) {
        if (Pixel(point.x, point.y) != colour) {
            return false;
        }
    }
    return !ink.empty();
}

}  // namespace inklogin_test
