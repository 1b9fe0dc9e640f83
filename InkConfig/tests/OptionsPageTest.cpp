// The options page: disabling around an open list, the hardware-key list's
// place, labels of stored numbers outside the tables, a missing picture and
// skin files that are not what they claim.
#include <fstream>

#include "InkConfig/tests/ConfigDevice.h"

namespace inkconfig_test {
namespace {

constexpr COLORREF kArrowBlue = RGB(0x3b, 0x6e, 0xa5);
constexpr const char16_t* kShellKeys = u"SOFTWARE\\Microsoft\\Shell\\Keys";

class OptionsPageTest : public ConfigDevice {
  protected:
    // The drop-down arrow of the choice button at `left`, `top` is drawn:
    // the button is enabled.
    bool ArrowAt(int left, int top, int width) {
        return Pixel(left + width - 12, top + 4) == kArrowBlue;
    }
    // The label `text` at (10, 1) of the button at `left`, `top`.
    bool LabelShows(LPCWSTR text, int left, int top, COLORREF colour = RGB(0, 0, 0)) {
        return ScreenShows(InkOfText(text, left + 10, top + 1), colour);
    }
    void DeleteDeviceFile(const char16_t* path) {
        auto guest = device->Join();
        ASSERT_NE(guest, nullptr);
        EXPECT_TRUE(DeleteFileW(path));
    }
    // A host file of `bytes`, put into the device at `path`.
    void PutBytes(const std::string& bytes, const char16_t* path) {
        const std::filesystem::path host = folder / "put.bin";
        std::ofstream(host, std::ios::binary) << bytes;
        ASSERT_TRUE(device->Put(host, path));
    }
};

// A 24-bit bitmap of `width` x `height` pixels, all grey.
std::string SmallBitmap(int width, int height) {
    const int stride = (width * 3 + 3) & ~3;
    const int size = 54 + stride * height;
    std::string bmp(size, '\x80');
    auto put32 = [&](int at, int value) {
        for (int i = 0; i < 4; ++i) {
            bmp[at + i] = static_cast<char>(value >> (8 * i));
        }
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, size);
    put32(6, 0);
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    put32(26, 1 | 24 << 16);
    put32(30, 0);
    put32(34, stride * height);
    put32(38, 2835);
    put32(42, 2835);
    put32(46, 0);
    put32(50, 0);
    return bmp;
}

TEST_F(OptionsPageTest, AnOpenListDisablesTheOtherOptionsButNotInfoAndClose) {
    // Known digits, so that a count of the disabled spin would show.
    SetText(u"SyncPW", u"30417");
    StartConfig();
    ASSERT_TRUE(ArrowAt(33, 76, 122) && ArrowAt(33, 118, 90) && ArrowAt(128, 118, 90));
    const COLORREF previewFace = Pixel(165, 85);

    Tap(kTimeLockButton);
    EXPECT_FALSE(ArrowAt(33, 76, 122));
    EXPECT_FALSE(ArrowAt(33, 118, 90));
    EXPECT_FALSE(ArrowAt(33, 160, 90));
    EXPECT_FALSE(ArrowAt(33, 202, 90));
    EXPECT_TRUE(ArrowAt(128, 118, 90)) << "the list's own button stays enabled";
    EXPECT_NE(Pixel(165, 85), previewFace);
    // The spin does not count while disabled.
    Tap(kFirstDigitUp);
    // The information button still answers: its dialog covers the page and
    // its own close button takes it away.
    const COLORREF title = Pixel(120, 5);
    Tap(kInfoButton);
    EXPECT_NE(Pixel(120, 5), title);
    Tap(POINT{227, 307});
    EXPECT_EQ(Pixel(120, 5), title);

    Tap(kTimeLockButton);
    EXPECT_TRUE(ArrowAt(33, 76, 122) && ArrowAt(33, 118, 90) && ArrowAt(33, 160, 90) &&
                ArrowAt(33, 202, 90));
    EXPECT_EQ(Pixel(165, 85), previewFace);
    // A tap on a disabled button closes the open list and nothing more.
    Tap(kPromptButton);
    Tap(kAttemptButton);
    EXPECT_TRUE(ArrowAt(33, 160, 90));
    EXPECT_FALSE(FrameAt(RECT{33, 177, 123, 307}));

    // The close button ends the program even while a list is open.
    Tap(kSkinButton);
    Tap(kCloseButton);
    EXPECT_EQ(ConfigWindow(), nullptr);
    const auto syncPW =
        device->QueryValue(HKEY_CURRENT_USER, u"Software\\Brightmoor\\InksealStd", u"SyncPW");
    ASSERT_TRUE(syncPW.has_value());
    EXPECT_EQ(syncPW->data, (std::vector<BYTE>{'3', 0, '0', 0, '4', 0, '1', 0, '7', 0, 0, 0}));
}

// The list holds the keys and "none", 18 pixels a row plus 4; it opens at row
// 219 unless it would reach below the screen, then it ends on row 319.
TEST_F(OptionsPageTest, TheHardwareKeyListIsPlacedByItsHeight) {
    for (const char16_t* factory : {u"40C1", u"40C2", u"40C3", u"40C4", u"40C5"}) {
        const std::u16string key = std::u16string(kShellKeys) + u"\\" + factory;
        ASSERT_EQ(device->DeleteKey(HKEY_LOCAL_MACHINE, key), ERROR_SUCCESS);
    }
    struct Case {
        int keys;  // in the shell's key; the list has room for 16
        int top;
    };
    int made = 0;
    for (const Case& c :
         {Case{0, 219}, Case{1, 219}, Case{5, 208}, Case{8, 154}, Case{16, 10}, Case{19, 10}}) {
        SCOPED_TRACE(c.keys);
        for (; made < c.keys; ++made) {
            const std::u16string key = std::u16string(kShellKeys) + u"\\K" +
                                       char16_t(u'A' + made / 10) + char16_t(u'0' + made % 10);
            device::RegistryValue command{u"", REG_SZ, {'x', 0, 0, 0}};
            ASSERT_EQ(device->SetValue(HKEY_LOCAL_MACHINE, key, command), ERROR_SUCCESS);
        }
        const int rows = std::min(c.keys, 16) + 1;
        StartConfig();
        Tap(kHwKeyButton);
        EXPECT_TRUE(FrameAt(RECT{33, c.top, 123, c.top + rows * 18 + 4}));
        // The last row, "none", closes the list; the label says "none".
        Tap(POINT{60, c.top + 2 + (rows - 1) * 18 + 9});
        EXPECT_FALSE(FrameAt(RECT{33, c.top, 123, c.top + rows * 18 + 4}));
        EXPECT_TRUE(LabelShows(u"none", 33, 202));
        Tap(kCloseButton);
        EXPECT_FALSE(Number(u"MHWKey").has_value());
    }
}

// Numbers the lists never store get labels of their own and are saved back
// unchanged; a skin that is not in the folder gives way to the first one.
TEST_F(OptionsPageTest, StoredValuesOutsideTheTablesAreLabelledAndKept) {
    struct Case {
        const char16_t* value;
        DWORD stored;
        const char16_t* label;
        int left, top;
    };
    const Case cases[] = {
        {u"maxAttempts", 1000, u"1000 atmt.s", 33, 118},
        {u"timeLock", 7, u"7 min.", 128, 118},
        {u"prompt", 45, u"45 min.", 33, 160},
        {u"MHWKey", 9, u"key 9", 33, 202},
    };
    for (const Case& c : cases) {
        SetNumber(c.value, c.stored);
    }
    SetText(u"Skin", u"nosuch.bmp");
    StartConfig();
    for (const Case& c : cases) {
        EXPECT_TRUE(LabelShows(c.label, c.left, c.top)) << c.left << ", " << c.top;
    }
    EXPECT_TRUE(LabelShows(u"default.bmp", 33, 76));
    Tap(kCloseButton);
    for (const Case& c : cases) {
        EXPECT_EQ(Number(c.value), c.stored) << c.left << ", " << c.top;
    }

    // A negative limit shows "none" and is kept as well.
    SetNumber(u"maxAttempts", static_cast<DWORD>(-3));
    StartConfig();
    EXPECT_TRUE(LabelShows(u"none", 33, 118));
    // Choosing "none" for a key beyond the list gives no button back (there
    // is none to give) and clears the setting.
    Tap(kHwKeyButton);
    Tap(POINT{60, 309});
    EXPECT_TRUE(LabelShows(u"none", 33, 202));
    Tap(kCloseButton);
    EXPECT_EQ(Number(u"maxAttempts"), static_cast<DWORD>(-3));
    EXPECT_FALSE(Number(u"MHWKey").has_value());
}

// Without its picture the page still names its controls and works.
TEST_F(OptionsPageTest, WithoutThePagePictureThePageStaysUsable) {
    DeleteDeviceFile(u"\\Program Files\\Inkseal\\bkimg\\bk_opt.bmp");
    StartConfig();
    EXPECT_TRUE(ScreenShows(InkOfText(u"Failed attempts", 33, 102)));
    EXPECT_TRUE(LabelShows(u"none", 33, 118));
    Tap(kAttemptButton);
    Tap(POINT{60, 164});
    EXPECT_TRUE(LabelShows(u"3 atmt.s", 33, 118));
    Tap(kCloseButton);
    EXPECT_EQ(Number(u"maxAttempts"), 3u);
}

// Files that are not bitmaps of the screen's size are listed like any other
// and preview as well as they can: an empty window, or the part they cover.
TEST_F(OptionsPageTest, SkinFilesThatAreNotScreenBitmapsPreviewWithoutHarm) {
    PutBytes("not a bitmap", u"\\Program Files\\Inkseal\\skin\\broken.bmp");
    PutBytes(SmallBitmap(10, 10), u"\\Program Files\\Inkseal\\skin\\alittle.bmp");
    StartConfig();
    // alittle.bmp, broken.bmp, default.bmp, meadow.bmp, walnut.bmp.
    for (const int row : {0, 1}) {
        Tap(kSkinButton);
        Tap(POINT{80, 93 + 1 + row * 18 + 9});
        Tap(kPreviewButton);
        // The preview is up with its close button; the small bitmap shows
        // in its corner.
        EXPECT_EQ(Pixel(222, 302), RGB(0x2f, 0x5f, 0x8f));
        if (row == 0) {
            EXPECT_EQ(Pixel(5, 5), RGB(0x80, 0x80, 0x80));
        }
        Tap(kCloseButton);  // the preview's close button
        EXPECT_TRUE(ArrowAt(33, 76, 122));
    }
    Tap(kCloseButton);
    const auto skin =
        device->QueryValue(HKEY_CURRENT_USER, u"Software\\Brightmoor\\InksealStd", u"Skin");
    ASSERT_TRUE(skin.has_value());
    EXPECT_EQ(skin->data, (std::vector<BYTE>{'b', 0,   'r', 0,   'o', 0,   'k', 0,   'e', 0, 'n',
                                             0,   '.', 0,   'b', 0,   'm', 0,   'p', 0,   0, 0}));
}

}  // namespace
}  // namespace inkconfig_test
