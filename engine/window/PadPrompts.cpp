/*
 * Turns the engine's one-shot flags into the lines a paint draws. Each Take function picks lines
 * by mode and flag, appends them with Add, and resets every verdict, warning or diagnostic flag it
 * shows, so the next paint no longer shows it. The configuration path branches first on the
 * current slot, then on login, test or confirm mode. The login path shows only a rejection or a
 * warning. No path adds more than three lines, the size of PadPrompts::lines.
 */
#include "engine/window/PadPrompts.h"

namespace {

constexpr LPCWSTR kNotEnough = u"no. data is not enough.";
constexpr LPCWSTR kOverflow = u"no. data is overflow.";
constexpr LPCWSTR kTryAgain = u"Try again..";

void Add(PadPrompts& prompts, LPCWSTR text, COLORREF colour) {
    prompts.lines[prompts.lineCount++] = {text, colour};
}

// The one warning due, not enough before overflow; clears the flag it shows.
LPCWSTR TakeWarning(SignatureEngine& engine) {
    // When both flags are set, only not-enough is shown and cleared; overflow stays set and is
    // shown by the following paint.
    if (engine.notEnough) {
        engine.notEnough = false;
        return kNotEnough;
    }
    if (engine.overflow) {
        engine.overflow = false;
        return kOverflow;
    }
    return nullptr;
}

void TakeDiagnostic(SignatureEngine& engine, PadPrompts& prompts) {
    if (!engine.showDiagnostic) {
        return;
    }
    engine.showDiagnostic = false;
    prompts.diagnostic = TRUE;
    // Any reason other than kReasonAccepted, a rejection for example, draws the diagnostic in the
    // prompts' red.
    prompts.diagnosticColour = engine.reason == kReasonAccepted ? kDiagnosticAccepted : kPromptRed;
}

void Enrolling(SignatureEngine& engine, PadPrompts& prompts) {
    // Indexed by the current slot, so this relies on the slots below the probe being 0, 1 and 2.
    static constexpr LPCWSTR kSignHere[3] = {u"Sign here for New signature... (1/3)",
                                             u"Sign here again... (2/3)",
                                             u"Sign here again... (3/3)"};
    LPCWSTR warning = TakeWarning(engine);
    if (warning != nullptr) {
        Add(prompts, warning, kPromptRed);
    } else if (engine.current == 0) {
        Add(prompts, u"There is no signature data.", kPromptGrey);
    }
    Add(prompts, kSignHere[engine.current], kPromptGrey);
}

void Confirming(SignatureEngine& engine, PadPrompts& prompts) {
    // A verdict is shown before and instead of any warning; the warning flags stay set until a
    // paint with no verdict takes them.
    if (engine.verdict == kVerdictAccepted) {
        engine.verdict = kVerdictNone;
        Add(prompts, u"Confirm Successed.", kPromptBlue);
        Add(prompts, u"Click 'done' button to finish.", kPromptGrey);
        Add(prompts, u"or sign here to test continue...", kPromptGrey);
        return;
    }
    if (engine.verdict == kVerdictRejected) {
        engine.verdict = kVerdictNone;
        Add(prompts, u"Confirm Failed.", kPromptRed);
        Add(prompts, kTryAgain, kPromptGrey);
        return;
    }
    LPCWSTR warning = TakeWarning(engine);
    if (warning != nullptr) {
        Add(prompts, warning, kPromptRed);
        Add(prompts, kTryAgain, kPromptGrey);
        return;
    }
    Add(prompts, u"Sign here to Test(Confirm)...", kPromptGrey);
}

void Testing(SignatureEngine& engine, PadPrompts& prompts) {
    if (engine.verdict == kVerdictAccepted) {
        engine.verdict = kVerdictNone;
        Add(prompts, u"Success!!!", kPromptBlue);
    } else if (engine.verdict == kVerdictRejected) {
        engine.verdict = kVerdictNone;
        Add(prompts, u"Test Failed.", kPromptRed);
    } else {
        LPCWSTR warning = TakeWarning(engine);
        Add(prompts, warning != nullptr ? warning : u"Welcome to Inkseal.",
            warning != nullptr ? kPromptRed : kPromptGrey);
    }
    Add(prompts, u"Sign here for New or Test...", kPromptGrey);
}

}  // namespace

PadPrompts TakeConfigPrompts(SignatureEngine& engine) {
    PadPrompts prompts = {};
    // Enrolment comes before every mode: while a slot below the probe is being signed, loginMode
    // and testMode are not read.
    if (engine.current < SampleSet::kProbe) {
        Enrolling(engine, prompts);
    } else if (engine.loginMode) {
        // Warnings and the diagnostic wait for a paint outside Login.
        if (engine.verdict == kVerdictRejected) {
            engine.verdict = kVerdictNone;
            Add(prompts, u"Login Failed.", kPromptRed);
            Add(prompts, kTryAgain, kPromptGrey);
        } else {
            Add(prompts, u"Sign here for LOGIN...", kPromptGrey);
        }
        return prompts;
    } else if (engine.testMode) {
        Testing(engine, prompts);
    } else {
        Confirming(engine, prompts);
    }
    TakeDiagnostic(engine, prompts);
    return prompts;
}

PadPrompts TakeLoginPrompts(SignatureEngine& engine) {
    PadPrompts prompts = {};
    if (engine.verdict == kVerdictRejected) {
        engine.verdict = kVerdictNone;
        Add(prompts, u"Login Failed. Try again..", kPromptRed);
    } else {
        LPCWSTR warning = TakeWarning(engine);
        if (warning != nullptr) {
            // Any verdict still set here (not a rejection, which took the branch above) is dropped
            // along with the warning.
            engine.verdict = kVerdictNone;
            Add(prompts, warning, kPromptRed);
        }
    }
    // Whoever stands at the lock screen is not yet known to be the owner:
    // figures of the comparison would let a forger adjust a forgery until it
    // passes. The verdict alone is shown.
    engine.showDiagnostic = false;
    return prompts;
}
