// The signature pad on a device, driven by pen events through the window
// system: the ink, the messages to the host, and what each paint shows. The
// same tests run against both programs' pads; what differs is chosen below.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/DrawLabel.h"
#include "engine/window/PadPlace.h"
#include "engine/window/SignRecognizer.h"
#include "toolkit/tests/ToolkitDevice.h"

namespace toolkit_test {
namespace {

#if defined(SIGN_RECOGNIZER_LOGIN)
// These match the login build's text place in SignRecognizer.cpp; slot 3 is the first slot a login
// pad signs, since it starts from a template.
constexpr LPCWSTR kPadName = u"InkLogin Sign Reconizer";
constexpr POINT kFirstLine = {12, 20};
constexpr POINT kDiagnosticAt = {12, 97};
constexpr WPARAM kFirstSlot = 3;
#else
// The configuration pad's text place, and slot 0, where its enrolment begins.
constexpr LPCWSTR kPadName = u"Sign Reconizer";
constexpr POINT kFirstLine = {10, 7};
constexpr POINT kDiagnosticAt = {10, 105};
constexpr WPARAM kFirstSlot = 0;
#endif
constexpr int kLineSpacing = 14;

// The pad's ink and prompt colours as literal values; kBlackInk is what the pen-move segments are
// expected to draw.
constexpr COLORREF kRedInk = RGB(255, 0, 0);
constexpr COLORREF kBlueInk = RGB(0, 0, 255);
constexpr COLORREF kBlackInk = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kRedText = RGB(150, 0, 0);
constexpr COLORREF kGreyText = RGB(150, 150, 150);
constexpr COLORREF kBlueText = RGB(0, 0, 150);
constexpr COLORREF kAcceptedText = RGB(131, 176, 196);

// Resource id of the host skin bitmap, loaded from the test module's instance.
constexpr WORD kSkinBitmap = 300;

struct Line {
    std::u16string text;
    COLORREF colour;
};

// One stroke of `points` pen events in pad coordinates: a zigzag that moves
// one pixel right per event and turns every `period` events.
std::vector<POINT> Zigzag(int points, int period) {
    // Worked: with period 10, y runs 40, 41 .. 49, then 48 down to 39, then up again; with period
    // 3 it runs 40, 41, 42, 41, 40, 39, 40. x runs from 20 to 19 + points.
    std::vector<POINT> path;
    int y = 40;
    int step = 1;
    for (int i = 0; i < points; ++i) {
        path.push_back({20 + i, y});
        if ((i + 1) % period == 0) {
            step = -step;
        }
        y += step;
    }
    return path;
}

// The two differ only in the period; the tests expect the first to pass against a template of
// itself and the second to fail.
const std::vector<POINT> kSignature = Zigzag(120, 10);
const std::vector<POINT> kOtherSignature = Zigzag(120, 3);

// Three enrolled copies of `path` as the template file would give them.
std::unique_ptr<SampleSet> Template(const std::vector<POINT>& path) {
    auto set = std::make_unique<SampleSet>();
    for (int slot = 0; slot < SampleSet::kEnrolled; ++slot) {
        SignatureSample& sample = (*set)[slot];
        sample.x0 = path.front().x;
        sample.y0 = path.front().y;
        sample.pointCount = static_cast<int32_t>(path.size());
        sample.strokeCount = 1;
        for (size_t i = 0; i < path.size(); ++i) {
            // Points are offsets from the first point, which is kept in x0 and y0; the remaining
            // fields stay zero.
            sample.points[i] = {0.0, path[i].x - path.front().x, path[i].y - path.front().y, 0};
        }
    }
    return set;
}

std::u16string Widen(const std::string& text) {
    // Each byte becomes the char16_t of the same value, as Paint widens the diagnostic.
    return std::u16string(text.begin(), text.end());
}

class PadTest : public ToolkitDevice {
  protected:
    // page and instance come from ToolkitDevice; the pad is a visible child of page.
    PadTest() : pad_(kPadName, WS_CHILD | WS_VISIBLE, page, instance) {}

    void Create(std::unique_ptr<SampleSet> loaded) {
        ASSERT_NE(pad_.Create(TRUE, std::move(loaded)), nullptr);
        // Pump delivers what creation queued, and TakeReceived drops those messages, so each test
        // sees only its own.
        Pump();
        TakeReceived();
    }
    // The login pad always starts from a template; the configuration pad
    // first enrols.
    void CreateAsItsProgramDoes() { Create(kFirstSlot == 3 ? Template(kSignature) : nullptr); }
    // The pen at pad coordinates.
    void Down(int x, int y) { PenDown(kPadPlace.x + x, kPadPlace.y + y); }
    void Move(int x, int y) { PenMove(kPadPlace.x + x, kPadPlace.y + y); }
    void Up(int x, int y) { PenUp(kPadPlace.x + x, kPadPlace.y + y); }
    // Sends path.size() events: a pen-down at the first point, a move for each inner point and a
    // pen-up at the last, so Zigzag(99, 10) gives a 99-point sample.
    void Sign(const std::vector<POINT>& path) {
        Down(path.front().x, path.front().y);
        for (size_t i = 1; i + 1 < path.size(); ++i) {
            Move(path[i].x, path[i].y);
        }
        Up(path.back().x, path.back().y);
    }
    void Repaint() {
        // An erasing invalidation plus Pump runs WM_PAINT, which takes the one-shot prompts once.
        InvalidateRect(pad_.Window(), nullptr, TRUE);
        Pump();
    }
    COLORREF PadPixel(int x, int y) { return ScreenPixel(kPadPlace.x + x, kPadPlace.y + y); }
    // The point count of the slot being signed now.
    int32_t Points() { return pad_.Samples()[pad_.Engine().current].pointCount; }
    // Built from the engine's text at the moment of the call and widened as Paint does, so it
    // matches for single-byte text.
    Line Diagnostic(COLORREF colour) { return {Widen(pad_.Engine().DiagnosticText()), colour}; }

    // Whether the pad on the screen is exactly its background (white, or the
    // skin's area under the pad) with `lines` from the first line down and
    // `diagnostic` (when it has text) on its own line.
    ::testing::AssertionResult Shows(const std::vector<Line>& lines, const Line& diagnostic = {},
                                     HBITMAP skin = nullptr) {
        // Renders the expected pad off screen with the same DrawLabel, then compares it pixel by
        // pixel with the screen.
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP picture = CreateCompatibleBitmap(dc, kPadPlace.width, kPadPlace.height);
        HGDIOBJ previous = SelectObject(dc, picture);
        if (skin != nullptr) {
            HDC source = CreateCompatibleDC(dc);
            HGDIOBJ before = SelectObject(source, skin);
            // Copies the skin from the pad's place, as Paint does, so a background taken from the
            // wrong offset differs.
            BitBlt(dc, 0, 0, kPadPlace.width, kPadPlace.height, source, kPadPlace.x, kPadPlace.y,
                   SRCCOPY);
            SelectObject(source, before);
            DeleteDC(source);
        } else {
            const RECT all = {0, 0, kPadPlace.width, kPadPlace.height};
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            DrawLabel(dc, lines[i].text.c_str(), FALSE, kFirstLine.x,
                      kFirstLine.y + static_cast<int>(i) * kLineSpacing, lines[i].colour);
        }
        if (!diagnostic.text.empty()) {
            DrawLabel(dc, diagnostic.text.c_str(), FALSE, kDiagnosticAt.x, kDiagnosticAt.y,
                      diagnostic.colour);
        }
        int differing = 0;
        POINT first = {-1, -1};
        for (int y = 0; y < kPadPlace.height; ++y) {
            for (int x = 0; x < kPadPlace.width; ++x) {
                // Every pad pixel is compared, so an extra line, leftover ink or a stray
                // diagnostic fails the check.
                if (GetPixel(dc, x, y) != PadPixel(x, y)) {
                    if (differing++ == 0) {
                        first = {x, y};
                    }
                }
            }
        }
        SelectObject(dc, previous);
        DeleteObject(picture);
        DeleteDC(dc);
        if (differing == 0) {
            return ::testing::AssertionSuccess();
        }
        // Reports the count and the first differing pixel in pad coordinates.
        return ::testing::AssertionFailure() << differing << " pad pixels differ, the first at ("
                                             << first.x << ", " << first.y << ")";
    }

    SignRecognizer pad_;
};

TEST_F(PadTest, InkFollowsThePenAtOnceInItsColours) {
    CreateAsItsProgramDoes();
    Down(50, 60);
    Move(60, 60);
    Move(60, 70);
    Up(60, 70);
    struct Expected {
        int x, y;
        COLORREF colour;
    };
    const Expected pixels[] = {
        // The pen-down square covers x-2..x+1, y-2..y+1; the first line is drawn over it.
        {48, 58, kRedInk},
        {51, 58, kRedInk},
        {48, 61, kRedInk},
        {51, 59, kRedInk},
        {47, 60, kPaper},
        {49, 57, kPaper},
        {49, 62, kPaper},
        {50, 60, kBlackInk},
        {55, 60, kBlackInk},
        {59, 60, kBlackInk},
        // A line leaves out its end point, which the next line starts from.
        {60, 60, kBlackInk},
        {60, 65, kBlackInk},
        {61, 65, kPaper},
        // The pen-up square.
        {58, 68, kBlueInk},
        {61, 71, kBlueInk},
        {60, 70, kBlueInk},
        {62, 70, kPaper},
        {60, 72, kPaper},
    };
    for (const Expected& e : pixels) {
        EXPECT_EQ(PadPixel(e.x, e.y), e.colour) << "at " << e.x << ", " << e.y;
    }
    // Down, two moves and up: four points in one stroke.
    EXPECT_EQ(Points(), 4);
    EXPECT_EQ(pad_.Samples()[pad_.Engine().current].strokeCount, 1);
    // The ink is feedback only: a paint covers it with the background.
    Repaint();
    EXPECT_EQ(PadPixel(55, 60), kPaper);
    EXPECT_EQ(PadPixel(60, 70), kPaper);
}

TEST_F(PadTest, EveryFirstPointTellsTheHostAndOnlyTheFirst) {
    CreateAsItsProgramDoes();
    Down(30, 30);
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{MSG_SIGN_BEGIN, kFirstSlot, 0}}));
    Move(31, 30);
    Up(31, 30);
    Tap(kPadPlace.x + 40, kPadPlace.y + 40);
    EXPECT_EQ(TakeReceived(), std::vector<Received>{});
    // Down, move and up make 3; the tap adds 2 more without a SignBegin, since only the first
    // point of an empty sample posts it.
    EXPECT_EQ(Points(), 5);
    pad_.ClearCurrentSample();
    Tap(kPadPlace.x + 40, kPadPlace.y + 40);
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{MSG_SIGN_BEGIN, kFirstSlot, 0}}));
    // After clearing, the tap's two points start a new sample and post SignBegin again.
    EXPECT_EQ(Points(), 2);
}

TEST_F(PadTest, ACapturedPenLeftOfThePadIsRecordedWithWrappedCoordinates) {
    CreateAsItsProgramDoes();
    Down(10, 50);
    Move(-1, 50);
    Up(-1, 50);
    const SignatureSample& sample = pad_.Samples()[pad_.Engine().current];
    ASSERT_EQ(sample.pointCount, 3);
    // The pen at x = -1 is recorded as 65535, and its offset from the first point at x = 10 is
    // 65535 - 10; y stays 0 since the move is level.
    EXPECT_EQ(sample.points[1].x, 65535 - 10);
    EXPECT_EQ(sample.points[1].y, 0);
}

TEST_F(PadTest, WithCaptureDisabledThePenLeavesNoTrace) {
    CreateAsItsProgramDoes();
    pad_.DisableCapture();
    Down(50, 60);
    Move(60, 60);
    Up(60, 60);
    EXPECT_EQ(TakeReceived(), std::vector<Received>{});
    EXPECT_EQ(Points(), 0);
    EXPECT_EQ(PadPixel(50, 60), kPaper);
    EXPECT_EQ(PadPixel(55, 60), kPaper);
    pad_.EnableCapture();
    Tap(kPadPlace.x + 50, kPadPlace.y + 60);
    // Re-enabling takes effect with the next pen-down.
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{MSG_SIGN_BEGIN, kFirstSlot, 0}}));
}

TEST_F(PadTest, TheEventAfterAFullSampleDiscardsItAndTheWarningShowsOnce) {
    CreateAsItsProgramDoes();
    Down(10, 50);
    for (int i = 1; i < kSampleCapacity; ++i) {
        // x stays inside the pad, at most 10 + 199 = 209, and y alternates between 50 and 51; with
        // the pen-down this fills the sample to kSampleCapacity points.
        Move(10 + i % 200, 50 + i % 2);
    }
    EXPECT_EQ(Points(), kSampleCapacity);
    TakeReceived();
    Move(100, 100);
    // One event more empties the sample instead of adding to it, and sets the overflow warning.
    EXPECT_EQ(Points(), 0);
#if defined(SIGN_RECOGNIZER_LOGIN)
    EXPECT_TRUE(Shows({{u"no. data is overflow.", kRedText}}));
    Repaint();
    EXPECT_TRUE(Shows({}));
#else
    const Line signHere = {u"Sign here for New signature... (1/3)", kGreyText};
    // The warning replaces the no-data line for one paint; the next paint shows no-data again,
    // since slot 0 is empty.
    EXPECT_TRUE(Shows({{u"no. data is overflow.", kRedText}, signHere}));
    Repaint();
    EXPECT_TRUE(Shows({{u"There is no signature data.", kGreyText}, signHere}));
#endif
    // The dropped event is gone; the next one starts a fresh sample.
    Move(101, 100);
    // A move with no pen-down is the first point of the empty sample, so it posts SignBegin and is
    // recorded.
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{MSG_SIGN_BEGIN, kFirstSlot, 0}}));
    EXPECT_EQ(Points(), 1);
}

TEST_F(PadTest, TheBackgroundIsTheSkinsAreaUnderThePad) {
    // The skin comes from the test module's resources; the pad copies the area under its own
    // place.
    HBITMAP skin = LoadBitmapW(instance, MAKEINTRESOURCEW(kSkinBitmap));
    ASSERT_NE(skin, nullptr);
    pad_.SetBackground(skin);
    CreateAsItsProgramDoes();
#if defined(SIGN_RECOGNIZER_LOGIN)
    // A login pad with no verdict or warning draws no line, only the skin.
    EXPECT_TRUE(Shows({}, {}, skin));
#else
    EXPECT_TRUE(Shows({{u"There is no signature data.", kGreyText},
                       {u"Sign here for New signature... (1/3)", kGreyText}},
                      {}, skin));
#endif
    DeleteObject(skin);
}

#if defined(SIGN_RECOGNIZER_LOGIN)

// The lock screen gives a claimant the verdict and no figures: the whole pad
// is compared, so a figure drawn anywhere fails.
TEST_F(PadTest, AFailedLoginShowsItsVerdictOnceAndNoFigures) {
    Create(Template(kSignature));
    EXPECT_TRUE(Shows({}));
    Sign(kOtherSignature);
    EXPECT_FALSE(pad_.Verify(kLevelHigh));
    // Only the verdict line is drawn; TakeLoginPrompts clears the pending diagnostic on each
    // paint, so no figures follow.
    EXPECT_TRUE(Shows({{u"Login Failed. Try again..", kRedText}}));
    Repaint();
    EXPECT_TRUE(Shows({}));

    Sign(kSignature);
    EXPECT_TRUE(pad_.Verify(kLevelHigh));
    // An accepted login adds no line of its own.
    EXPECT_TRUE(Shows({}));
}

TEST_F(PadTest, AProbeTooShortIsRefusedWithoutFigures) {
    Create(Template(kSignature));
    Sign(kOtherSignature);
    EXPECT_FALSE(pad_.Verify(kLevelHigh));
    // Consumes the earlier rejection, so the next paint's line comes only from the warning.
    Repaint();
    // 99 points, one below the 100 a sample needs.
    Sign(Zigzag(99, 10));
    EXPECT_FALSE(pad_.Verify(kLevelHigh));
    // The refused probe is cleared, ready for the next signature.
    EXPECT_EQ(Points(), 0);
    EXPECT_TRUE(Shows({{u"no. data is not enough.", kRedText}}));
    Repaint();
    EXPECT_TRUE(Shows({}));
}

#else

const Line kSignHere1 = {u"Sign here for New signature... (1/3)", kGreyText};
const Line kNoData = {u"There is no signature data.", kGreyText};
const Line kConfirm = {u"Sign here to Test(Confirm)...", kGreyText};

TEST_F(PadTest, RegisterRefusesNinetyNinePointsAndTakesAHundred) {
    Create(nullptr);
    // A fresh configuration pad enrols from slot 0, which has no data yet.
    EXPECT_TRUE(Shows({kNoData, kSignHere1}));
    Sign(Zigzag(99, 10));
    EXPECT_EQ(Points(), 99);
    // A refused sample stays in slot 0 and is cleared, and the not-enough warning replaces the
    // no-data line for one paint.
    EXPECT_FALSE(pad_.AcceptSample());
    EXPECT_EQ(pad_.Engine().current, 0);
    EXPECT_EQ(Points(), 0);
    EXPECT_TRUE(Shows({{u"no. data is not enough.", kRedText}, kSignHere1}));
    Repaint();
    EXPECT_TRUE(Shows({kNoData, kSignHere1}));

    Sign(Zigzag(100, 10));
    EXPECT_TRUE(pad_.AcceptSample());
    EXPECT_EQ(pad_.Engine().current, 1);
    EXPECT_EQ(Points(), 0);
    // From slot 1 on, the prompt is shown without a no-data line.
    EXPECT_TRUE(Shows({{u"Sign here again... (2/3)", kGreyText}}));
}

TEST_F(PadTest, EnrolmentEndsInConfirmationAndEachVerdictAndDiagnosticShowOnce) {
    Create(nullptr);
    for (WPARAM slot = 0; slot < 3; ++slot) {
        Sign(kSignature);
        EXPECT_TRUE(pad_.AcceptSample());
        // The messages are posted, so Pump delivers them before they are checked.
        Pump();
        std::vector<Received> expected = {{MSG_SIGN_BEGIN, slot, 0}};
        if (slot == 2) {
            // The third accepted sample also reports whether the three are consistent, with wParam
            // 3.
            expected.push_back({MSG_ENROL_CONSISTENT, 3, 0});
        }
        EXPECT_EQ(TakeReceived(), expected);
    }
    // After enrolment the pad waits for a confirming signature on the probe, slot 3.
    EXPECT_TRUE(Shows({kConfirm}));

    Sign(kSignature);
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{MSG_SIGN_BEGIN, 3, 0}}));
    // A verdict brings the diagnostic line, in its accepted colour on success and in red on
    // failure; each lasts one paint.
    EXPECT_TRUE(pad_.Verify(kLevelHigh));
    EXPECT_TRUE(Shows({{u"Confirm Successed.", kBlueText},
                       {u"Click 'done' button to finish.", kGreyText},
                       {u"or sign here to test continue...", kGreyText}},
                      Diagnostic(kAcceptedText)));
    Repaint();
    EXPECT_TRUE(Shows({kConfirm}));

    Sign(kOtherSignature);
    EXPECT_FALSE(pad_.Verify(kLevelHigh));
    EXPECT_TRUE(
        Shows({{u"Confirm Failed.", kRedText}, {u"Try again..", kGreyText}}, Diagnostic(kRedText)));
    Repaint();
    EXPECT_TRUE(Shows({kConfirm}));
}

TEST_F(PadTest, AFailedLoginHidesTheDiagnosticUntilThePadLeavesLogin) {
    // A template makes the configuration pad start in login mode.
    Create(Template(kSignature));
    EXPECT_TRUE(Shows({{u"Sign here for LOGIN...", kGreyText}}));
    Sign(kOtherSignature);
    EXPECT_FALSE(pad_.Verify(kLevelHigh));
    // The login rejection shows without the diagnostic, which stays pending while loginMode is
    // set.
    EXPECT_TRUE(Shows({{u"Login Failed.", kRedText}, {u"Try again..", kGreyText}}));
    Repaint();
    EXPECT_TRUE(Shows({{u"Sign here for LOGIN...", kGreyText}}));
    // The host's successful login: testing from now on.
    pad_.Engine().loginMode = false;
    pad_.Engine().testMode = true;
    Repaint();
    const Line newOrTest = {u"Sign here for New or Test...", kGreyText};
    // The first paint outside login shows the held diagnostic in red, since the last reason was a
    // rejection; the following paint drops it.
    EXPECT_TRUE(Shows({{u"Welcome to Inkseal.", kGreyText}, newOrTest}, Diagnostic(kRedText)));
    Repaint();
    EXPECT_TRUE(Shows({{u"Welcome to Inkseal.", kGreyText}, newOrTest}));
}

TEST_F(PadTest, ResetAllGoesBackToTheFirstEnrolment) {
    Create(nullptr);
    Sign(kSignature);
    ASSERT_TRUE(pad_.AcceptSample());
    Sign(kSignature);
    // Reset while a second, unaccepted sample is in progress.
    pad_.ResetAll();
    EXPECT_EQ(pad_.Engine().current, 0);
    // Slot 1 held the signature in progress and is emptied.
    EXPECT_EQ(pad_.Samples()[1].pointCount, 0);
    EXPECT_TRUE(Shows({kNoData, kSignHere1}));
    TakeReceived();
    Tap(kPadPlace.x + 40, kPadPlace.y + 40);
    // Signing starts again at slot 0.
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{MSG_SIGN_BEGIN, 0, 0}}));
}

#endif

}  // namespace
}  // namespace toolkit_test
