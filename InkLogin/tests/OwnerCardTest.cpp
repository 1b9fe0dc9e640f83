// The owner card: shown first, over a pad that takes no ink until the card is
// closed; opened again by the owner button; its texts from the platform's
// owner record, or grey "unknown" texts without one.
#include "InkLogin/tests/LoginDevice.h"

namespace inklogin_test {
namespace {

using OwnerCardTest = LoginDevice;

// Text places on the screen: the card's at (2, 172) plus its layout.
constexpr int kCardTextX = 2 + 82;
constexpr int kNameY = 172 + 36, kCompanyY = 172 + 56, kTelephoneY = 172 + 72, kEmailY = 172 + 88;
constexpr COLORREF kUnknownGrey = RGB(155, 155, 155);

TEST_F(OwnerCardTest, ComesFirstAndThePadTakesNoInkUntilItIsClosed) {
    SetOwnerRecord(u"Mila Dorn", u"Quillmere Bindery", u"555 0142", u"mila@quillmere.example");
    StartLogin();
    EXPECT_TRUE(ScreenShows(InkOfText(u"Quillmere Bindery", kCardTextX, kCompanyY)));
    EXPECT_TRUE(ScreenShows(InkOfText(u"555 0142", kCardTextX, kTelephoneY)));
    EXPECT_TRUE(ScreenShows(InkOfText(u"mila@quillmere.example", kCardTextX, kEmailY)));

    // The owner's signature, drawn while the card is up, reaches no pad.
    Sign("u01_s04.pen");
    Tap(kLoginButton);
    Tap(kCardCloseBox);
    EXPECT_FALSE(ScreenShows(InkOfText(u"Quillmere Bindery", kCardTextX, kCompanyY)));
    EXPECT_TRUE(ScreenShows(InkOfText(u"Mila Dorn", 35, 299))) << "the name by the button";
    Tap(kLoginButton);
    EXPECT_EQ(LogCount("failed.wav"), 1);
    EXPECT_EQ(LogCount("match.wav"), 0);

    // The owner button opens it again over the pad; closing it gives the pad back.
    Tap(kOwnerButton);
    EXPECT_TRUE(ScreenShows(InkOfText(u"Quillmere Bindery", kCardTextX, kCompanyY)));
    Sign("u01_s04.pen");
    Tap(kCardCloseBox);
    Tap(kLoginButton);
    EXPECT_EQ(LogCount("failed.wav"), 2);
    Sign("u01_s04.pen");
    Tap(kLoginButton);
    EXPECT_EQ(LogCount("match.wav"), 1);
}

TEST_F(OwnerCardTest, WithoutAnOwnerRecordShowsTheUnknownTextsInGrey) {
    StartLogin();
    EXPECT_TRUE(ScreenShows(InkOfText(u"unknown name", kCardTextX, kNameY), kUnknownGrey));
    EXPECT_TRUE(ScreenShows(InkOfText(u"unknown company", kCardTextX, kCompanyY), kUnknownGrey));
    EXPECT_TRUE(
        ScreenShows(InkOfText(u"unknown telephone", kCardTextX, kTelephoneY), kUnknownGrey));
    EXPECT_TRUE(ScreenShows(InkOfText(u"unknown email", kCardTextX, kEmailY), kUnknownGrey));
}

TEST_F(OwnerCardTest, AnEmptyFieldStaysEmpty) {
    SetOwnerRecord(u"Ted Lomar", u"", u"555 0199", u"");
    StartLogin();
    EXPECT_FALSE(ScreenShows(InkOfText(u"unknown company", kCardTextX, kCompanyY), kUnknownGrey));
    EXPECT_FALSE(ScreenShows(InkOfText(u"unknown email", kCardTextX, kEmailY), kUnknownGrey));
    EXPECT_TRUE(ScreenShows(InkOfText(u"555 0199", kCardTextX, kTelephoneY)));
}

}  // namespace
}  // namespace inklogin_test
