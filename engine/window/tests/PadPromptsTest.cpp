/*
 * Checks how TakeConfigPrompts and TakeLoginPrompts turn a SignatureEngine's state into prompt
 * lines, colours and a diagnostic flag. Each test builds a fresh engine over a sink that does
 * nothing, and Apply sets the fields the prompts read. It then takes the prompts twice. The first
 * take shows the one-paint content: warnings, verdicts and the diagnostic. The second shows what
 * remains once they are consumed. Login-mode takes leave the warnings and the diagnostic set for a
 * later state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window/PadPrompts.h"

namespace {

// A CaptureSink whose clock always reads zero and whose drawing and notification calls do nothing,
// so an engine can be built without any window behind it.
class NoSink : public CaptureSink {
  public:
    uint32_t TickCount() override { return 0; }
    void DrawInk(PenKind, int32_t, int32_t, int32_t, int32_t) override {}
    void SignBegin(int32_t) override {}
    void EnrolmentComplete(bool) override {}
    void Repaint() override {}
};

// The engine fields the prompts depend on. The defaults describe enrolling the first sample with
// no verdict and no warning; a `current` of 3 reaches the confirm, test and login states in the
// cases below.
struct State {
    int current = 0;
    bool loginMode = false;
    bool testMode = false;
    int verdict = kVerdictNone;
    bool notEnough = false;
    bool overflow = false;
};

// Copies only the first `lineCount` texts, so slots past the count never take part in a
// comparison.
std::vector<std::u16string> Lines(const PadPrompts& prompts) {
    std::vector<std::u16string> lines;
    for (int i = 0; i < prompts.lineCount; ++i) {
        lines.emplace_back(prompts.lines[i].text);
    }
    return lines;
}

// Writes all six fields, so a second Apply on the same engine also clears whatever an earlier
// state set.
void Apply(SignatureEngine& engine, const State& s) {
    engine.current = s.current;
    engine.loginMode = s.loginMode;
    engine.testMode = s.testMode;
    engine.verdict = s.verdict;
    engine.notEnough = s.notEnough;
    engine.overflow = s.overflow;
}

// `first` is what the first take shows; `resting` is what the next take shows, and an empty
// `resting` means the second paint repeats the first. With both warnings set, "not enough" is
// shown first and "overflow" on the next paint, so one warning is consumed per take.
TEST(PadPromptsTest, ConfigurationPromptsByStateAndTheirOnePaintLifetime) {
    struct Case {
        const char* what;
        State state;
        std::vector<std::u16string> first;
        std::vector<std::u16string> resting;
    };
    const std::u16string sign1 = u"Sign here for New signature... (1/3)";
    const std::u16string newOrTest = u"Sign here for New or Test...";
    const Case cases[] = {
        {"enrolling 1", {}, {u"There is no signature data.", sign1}, {}},
        {"enrolling 1, too short",
         {.notEnough = true},
         {u"no. data is not enough.", sign1},
         {u"There is no signature data.", sign1}},
        {"enrolling 2, both warnings: not enough first",
         {.current = 1, .notEnough = true, .overflow = true},
         {u"no. data is not enough.", u"Sign here again... (2/3)"},
         {u"no. data is overflow.", u"Sign here again... (2/3)"}},
        {"enrolling 3", {.current = 2}, {u"Sign here again... (3/3)"}, {}},
        {"confirming, accepted",
         {.current = 3, .verdict = kVerdictAccepted},
         {u"Confirm Successed.", u"Click 'done' button to finish.",
          u"or sign here to test continue..."},
         {u"Sign here to Test(Confirm)..."}},
        {"confirming, rejected",
         {.current = 3, .verdict = kVerdictRejected},
         {u"Confirm Failed.", u"Try again.."},
         {u"Sign here to Test(Confirm)..."}},
        {"confirming, overflow",
         {.current = 3, .overflow = true},
         {u"no. data is overflow.", u"Try again.."},
         {u"Sign here to Test(Confirm)..."}},
        {"testing, accepted",
         {.current = 3, .testMode = true, .verdict = kVerdictAccepted},
         {u"Success!!!", newOrTest},
         {u"Welcome to Inkseal.", newOrTest}},
        {"testing, rejected",
         {.current = 3, .testMode = true, .verdict = kVerdictRejected},
         {u"Test Failed.", newOrTest},
         {u"Welcome to Inkseal.", newOrTest}},
        {"login, rejected",
         {.current = 3, .loginMode = true, .verdict = kVerdictRejected},
         {u"Login Failed.", u"Try again.."},
         {u"Sign here for LOGIN..."}},
    };
    // A new engine for each case, because a take clears one-shot state that would otherwise leak
    // into the next case.
    for (const Case& c : cases) {
        NoSink sink;
        SignatureEngine engine(sink);
        Apply(engine, c.state);
        EXPECT_EQ(Lines(TakeConfigPrompts(engine)), c.first) << c.what;
        // The second take shows what the first left behind.
        EXPECT_EQ(Lines(TakeConfigPrompts(engine)), c.resting.empty() ? c.first : c.resting)
            << c.what;
    }
}

// An accepted confirmation paints its first line blue and its follow-up grey, while a warning line
// is red.
TEST(PadPromptsTest, ColoursOfTheConfigurationPrompts) {
    NoSink sink;
    SignatureEngine engine(sink);
    Apply(engine, {.current = 3, .verdict = kVerdictAccepted});
    const PadPrompts prompts = TakeConfigPrompts(engine);
    EXPECT_EQ(prompts.lines[0].colour, kPromptBlue);
    EXPECT_EQ(prompts.lines[1].colour, kPromptGrey);
    // Apply resets the verdict and `current`, so this take sees only the warning of enrolment.
    Apply(engine, {.notEnough = true});
    EXPECT_EQ(TakeConfigPrompts(engine).lines[0].colour, kPromptRed);
}

// In login mode the take shows only the login prompt and leaves `notEnough` and `showDiagnostic`
// set. They appear once the state leaves login, and only for that one paint.
TEST(PadPromptsTest, LoginKeepsWarningsAndTheDiagnosticForALaterState) {
    NoSink sink;
    SignatureEngine engine(sink);
    Apply(engine, {.current = 3, .loginMode = true, .notEnough = true});
    engine.showDiagnostic = true;
    const PadPrompts login = TakeConfigPrompts(engine);
    EXPECT_EQ(Lines(login), std::vector<std::u16string>{u"Sign here for LOGIN..."});
    EXPECT_FALSE(login.diagnostic);
    EXPECT_TRUE(engine.notEnough);
    EXPECT_TRUE(engine.showDiagnostic);
    // Logged in: the next paint shows them, once.
    engine.loginMode = false;
    engine.testMode = true;
    const PadPrompts testing = TakeConfigPrompts(engine);
    EXPECT_EQ(Lines(testing)[0], u"no. data is not enough.");
    EXPECT_TRUE(testing.diagnostic);
    // The diagnostic was consumed by the take before.
    EXPECT_FALSE(TakeConfigPrompts(engine).diagnostic);
}

// An accepted reason has its own diagnostic colour, and each of the three rejection reasons paints
// red.
TEST(PadPromptsTest, DiagnosticColourFollowsTheReason) {
    struct Case {
        int reason;
        COLORREF colour;
    };
    for (const Case c :
         {Case{kReasonAccepted, kDiagnosticAccepted}, Case{kReasonDistance, kPromptRed},
          Case{kReasonDirection, kPromptRed}, Case{kReasonStrokes, kPromptRed}}) {
        NoSink sink;
        SignatureEngine engine(sink);
        Apply(engine, {.current = 3, .testMode = true});
        engine.showDiagnostic = true;
        engine.reason = c.reason;
        const PadPrompts prompts = TakeConfigPrompts(engine);
        EXPECT_TRUE(prompts.diagnostic);
        EXPECT_EQ(prompts.diagnosticColour, c.colour) << c.reason;
    }
}

// The login program shows nothing in the plain state, joins a rejection into one line, and shows
// each warning. It never reports the diagnostic, although it is set, and a second take is always
// empty.
TEST(PadPromptsTest, TheLoginProgramShowsOnlyFailuresAndWarningsAndNeverTheFigures) {
    struct Case {
        State state;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {{.current = 3}, {}},
        {{.current = 3, .verdict = kVerdictRejected}, {u"Login Failed. Try again.."}},
        {{.current = 3, .notEnough = true}, {u"no. data is not enough."}},
        {{.current = 3, .overflow = true}, {u"no. data is overflow."}},
    };
    for (const Case& c : cases) {
        NoSink sink;
        SignatureEngine engine(sink);
        Apply(engine, c.state);
        // Set in every case, so the check below shows that the login prompts never carry the
        // diagnostic.
        engine.showDiagnostic = true;
        const PadPrompts prompts = TakeLoginPrompts(engine);
        EXPECT_EQ(Lines(prompts), c.lines);
        EXPECT_FALSE(prompts.diagnostic);
        // Every login prompt lasts a single paint.
        const PadPrompts next = TakeLoginPrompts(engine);
        EXPECT_TRUE(Lines(next).empty());
        EXPECT_FALSE(next.diagnostic);
    }
}

}  // namespace
