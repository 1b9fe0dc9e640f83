// What the signature pad's paint shows: the prompt lines chosen from the
// engine's state, and the diagnostic line. Choosing them resets the flags that
// must be shown once (verdict, warnings, diagnostic), so each is shown by
// exactly one paint.
#pragma once

#include "engine/SignatureEngine.h"
#include "windows.h"

constexpr COLORREF kPromptRed = RGB(150, 0, 0);
constexpr COLORREF kPromptGrey = RGB(150, 150, 150);
constexpr COLORREF kPromptBlue = RGB(0, 0, 150);
constexpr COLORREF kDiagnosticAccepted = RGB(131, 176, 196);

struct PromptLine {
    LPCWSTR text;
    COLORREF colour;
};

struct PadPrompts {
    PromptLine lines[3];
    int lineCount;
    // The diagnostic line is due; its text is the engine's DiagnosticText.
    BOOL diagnostic;
    COLORREF diagnosticColour;
};

// The configuration program's pad: lines at (10, 7 + 14 i), diagnostic at (10, 105).
PadPrompts TakeConfigPrompts(SignatureEngine& engine);
// The login program's pad: one line at (12, 20), never the diagnostic (a
// claimant at the lock screen gets the verdict, no figures).
PadPrompts TakeLoginPrompts(SignatureEngine& engine);
