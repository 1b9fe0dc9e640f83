// A page of controls in one program's look, compared pixel for pixel with its
// reference picture in golden/ (UPDATE_GOLDEN=1 rewrites it). Built once per
// program's toolkit: the looks differ in the buttons' faces and disabled
// looks; the configuration page shows the digit spin, the logout-menu page its
// small warning instead of the message frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "toolkit/DigitSpin.h"
#include "toolkit/IconButton.h"
#include "toolkit/ListTable.h"
#include "toolkit/MessageFrame.h"
#include "toolkit/OkWarningDialog.h"
#include "toolkit/Palette.h"
#include "toolkit/PopupList.h"
#include "toolkit/tests/TestArt.h"
#include "toolkit/tests/ToolkitDevice.h"
#include "toolkit/TwoColumnPopupList.h"
#include "golden_image.h"

namespace toolkit_test {
namespace {

#if defined(TOOLKIT_PROGRAM_LOGIN)
constexpr char kLook[] = "login";
#elif defined(TOOLKIT_PROGRAM_LOGOUT)
constexpr char kLook[] = "logout";
#else
constexpr char kLook[] = "config";
#endif

const device::testing::GoldenFolders kGolden{TOOLKIT_GOLDEN_DIR, TOOLKIT_GOLDEN_FAILURES};

struct SkinEntry {
    LPCWSTR text;
};
const SkinEntry kSkins[] = {{u"Autumn"}, {u"Blue"},  {u"Classic"}, {u"Dusk"},
                            {u"Ember"},  {u"Frost"}, {u"Granite"}};

class GoldenPage : public ToolkitDevice {
  protected:
    GoldenPage() : skin_(LoadBitmapW(instance, MAKEINTRESOURCEW(kSkinBitmap))) {
        HDC dc = GetDC(page);
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(source, skin_);
        BitBlt(dc, 0, 0, 240, 320, source, 0, 0, SRCCOPY);
        SelectObject(source, previous);
        DeleteDC(source);
        ReleaseDC(page, dc);
    }
    ~GoldenPage() override { DeleteObject(skin_); }

    // A 47 x 18 button on the button row with the Ok icons and a label.
    std::unique_ptr<IconButton> Button(LPCWSTR name, int x, WORD disabledIcon) {
        auto button = std::make_unique<IconButton>(name, WS_CHILD | WS_VISIBLE, x, 28, 47, 18, page,
                                                   instance, 7001);
        button->SetIcons(0, 0, 47, 18, 166, 168, disabledIcon);
        button->SetLabel(4, 2, u"Ok", kBlack, kRed, kDisabledGrey, TRUE);
        return button;
    }

    HBITMAP skin_;
};

TEST_F(GoldenPage, EveryControlInThisProgramsLook) {
    auto onSkin = Button(u"Skin Button", 8, 167);
    onSkin->SetBackground(skin_, 0, 0);
    auto disabled = Button(u"Disabled Button", 64, 167);
    // A smaller icon, so that the face shows around it.
    auto bare = Button(u"Bare Button", 120, 0);
    bare->SetIcons(14, 4, 34, 14, 166, 168, 0);
    auto pressed = Button(u"Pressed Button", 176, 167);
    pressed->SetFill(FALSE);
    for (IconButton* button : {onSkin.get(), disabled.get(), bare.get(), pressed.get()}) {
        ASSERT_NE(button->Create(TRUE), nullptr);
    }
    Pump();
    disabled->Disable();
    bare->Disable();

#if !defined(TOOLKIT_PROGRAM_LOGIN) && !defined(TOOLKIT_PROGRAM_LOGOUT)
    DigitSpin spin(u"Spin Control Sync PW", WS_CHILD | WS_VISIBLE, 8, 52, page, instance);
    spin.SetBackground(skin_, 0, 0);
    ASSERT_NE(spin.Create(TRUE, 5, 1234, TRUE, TRUE), nullptr);
#endif

    PopupList popup(u"Accuracy List", WS_CHILD | WS_VISIBLE, 120, 50, 110, 3 * 18 + 4, page,
                    instance, 3);
    popup.AddItem(u"high", 7028, kRedItemIcon, FALSE);
    popup.AddItem(u"middle", 7028, kBlueItemIcon, FALSE);
    popup.AddItem(u"low", 7028, 0, TRUE);
    ASSERT_NE(popup.Create(TRUE, 18), nullptr);

    ListTable table(u"SkinImages List Bar", WS_CHILD | WS_VISIBLE, 8, 110, 122, 4 * 18 + 2, page,
                    instance, 6024);
    table.SetRows(kSkins, sizeof(SkinEntry), 2, 7);
    ASSERT_NE(table.Create(TRUE, 4), nullptr);

    TwoColumnPopupList columns(u"Key List", WS_CHILD | WS_VISIBLE, 136, 110, 100, 2 * 18 + 10, page,
                               instance, 4);
    columns.AddItem(u"A", 7027, kRedItemIcon, FALSE);
    columns.AddItem(u"B", 7027, kBlueItemIcon, FALSE);
    columns.AddItem(u"C", 7027, kRedItemIcon, FALSE);
    columns.AddItem(u"D", 7027, kBlueItemIcon, FALSE);
    ASSERT_NE(columns.Create(TRUE, 18), nullptr);

#if defined(TOOLKIT_PROGRAM_LOGOUT)
    OkWarningDialog warning(u"Warn Dialog", WS_CHILD | WS_VISIBLE, page, instance, 3033);
    ASSERT_NE(warning.Create(TRUE), nullptr);
#else
    MessageFrame frame(u"Test Message", WS_CHILD | WS_VISIBLE, 0, 186, 240, 134, page, instance);
    frame.SetMessage(u"Three samples are enrolled.");
    ASSERT_NE(frame.Create(TRUE), nullptr);
#endif
    Pump();

    // The hover looks, and a button held down.
    popup.HoverAt(20, 2 + 18 + 9);
    columns.HoverAt(70, 5 + 18 + 9);
    PenDown(176 + 20, 28 + 9);
    // Below the taskbar strip, which belongs to the shell.
    const RECT belowTaskbar = {0, 26, 240, 320};
    EXPECT_TRUE(MatchesGolden(Screenshot(belowTaskbar), kGolden, std::string("page_") + kLook));
    PenUp(176 + 20, 28 + 9);
}

}  // namespace
}  // namespace toolkit_test
