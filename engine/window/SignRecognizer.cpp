/*
 * A pad window that feeds mouse events to its SignatureEngine and serves as that engine's
 * CaptureSink. The engine records each point, then calls back DrawInk for immediate ink, SignBegin
 * and EnrolmentComplete to post messages to the parent, Repaint to redraw and TickCount for time.
 * Every paint, from WM_PAINT or from Repaint, takes the prompts for this build's program and so
 * consumes the engine's one-shot flags. The host drives the engine through Create, the sample
 * calls and Verify, and reads or sets its state through Engine().
 */
#include "engine/window/SignRecognizer.h"

#include "toolkit/CopyBitmap.h"
#include "toolkit/DrawLabel.h"
#include "engine/window/PadPlace.h"
#include "engine/window/PadPrompts.h"

namespace {

constexpr COLORREF kPenDownInk = RGB(255, 0, 0);
constexpr COLORREF kPenUpInk = RGB(0, 0, 255);

#if defined(SIGN_RECOGNIZER_LOGIN)
constexpr int kTextX = 12;
constexpr int kFirstLineY = 20;
constexpr int kDiagnosticY = 97;  // never drawn: the login pad shows no figures
#else
constexpr int kTextX = 10;
constexpr int kFirstLineY = 7;
constexpr int kDiagnosticY = 105;
#endif
constexpr int kLineSpacing = 14;

void FillSquare(HDC dc, int x, int y, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    // FillRect leaves out the right and bottom edges, so the square spans x-2..x+1 and y-2..y+1,
    // four pixels each way.
    const RECT square = {x - 2, y - 2, x + 2, y + 2};
    FillRect(dc, &square, brush);
    DeleteObject(brush);
}

}  // namespace

// The pad takes this build's fixed place, and the engine receives the pad as the sink it calls
// back.
SignRecognizer::SignRecognizer(LPCWSTR name, DWORD style, HWND parent, HINSTANCE instance)
    : Control({name, style, kPadPlace.x, kPadPlace.y, kPadPlace.width, kPadPlace.height, parent,
               instance}),
      engine_(*this) {}

HWND SignRecognizer::Create(BOOL visible, std::unique_ptr<SampleSet> loaded) {
    // A loaded template is handed over to the engine; without one, enrolment starts at slot 0
    // outside login mode.
    if (loaded != nullptr) {
        engine_.AdoptTemplate(std::move(loaded));
    } else {
        engine_.current = 0;
        engine_.loginMode = false;
    }
    return CreateControl(&WindowProc<SignRecognizer>, visible);
}

void SignRecognizer::SetBackground(HBITMAP bitmap) {
    background_ = bitmap;
}
void SignRecognizer::EnableCapture() {
    engine_.captureEnabled = true;
}
void SignRecognizer::DisableCapture() {
    engine_.captureEnabled = false;
}
SampleSet& SignRecognizer::Samples() {
    return engine_.Samples();
}

void SignRecognizer::RecordPoint(int x, int y, PenKind kind) {
    engine_.RecordPoint(x, y, kind);
}
void SignRecognizer::ClearCurrentSample() {
    engine_.ClearCurrentSample();
}
BOOL SignRecognizer::AcceptSample() {
    return engine_.AcceptSample();
}
void SignRecognizer::ResetAll() {
    engine_.ResetAll();
}

BOOL SignRecognizer::Verify(int accuracyLevel) {
    return engine_.Verify(accuracyLevel);
}

BOOL SignRecognizer::Verify(int accuracyLevel, int comparison) {
    // Any value other than kComparisonDtw selects the walk comparison; the choice stays in the
    // engine for later one-argument Verify calls.
    engine_.comparison = comparison == kComparisonDtw ? kComparisonDtw : kComparisonWalk;
    return engine_.Verify(accuracyLevel);
}

uint32_t SignRecognizer::TickCount() {
    return GetTickCount();
}

void SignRecognizer::DrawInk(PenKind kind, int32_t fromX, int32_t fromY, int32_t x, int32_t y) {
    // Ink goes straight to a window DC rather than through invalidation, so it appears at once and
    // the next paint covers it.
    HDC dc = GetDC(Window());
    if (dc == nullptr) {
        return;
    }
    switch (kind) {
        case PenKind::Down:
            FillSquare(dc, x, y, kPenDownInk);
            break;
        case PenKind::Up:
            FillSquare(dc, x, y, kPenUpInk);
            break;
        case PenKind::Move: {
            const POINT line[2] = {{fromX, fromY}, {x, y}};
            // A move draws a segment from the previous point with the DC's current pen; Polyline
            // leaves out the end point, where the next segment starts.
            Polyline(dc, line, 2);
            break;
        }
    }
    ReleaseDC(Window(), dc);
}

void SignRecognizer::SignBegin(int32_t slot) {
    PostMessageW(Parent(), MSG_SIGN_BEGIN, static_cast<WPARAM>(slot), 0);
}

void SignRecognizer::EnrolmentComplete(bool consistent) {
    PostMessageW(Parent(), consistent ? MSG_ENROL_CONSISTENT : MSG_ENROL_INCONSISTENT, 3, 0);
}

void SignRecognizer::Repaint() {
    HDC dc = GetDC(Window());
    if (dc == nullptr) {
        return;
    }
    Paint(dc);
    ReleaseDC(Window(), dc);
}

void SignRecognizer::Paint(HDC dc) {
    if (background_ != nullptr) {
        // The skin is read at the pad's own place in the host, so the pad's background continues
        // the host's picture under it.
        CopyBitmap(dc, 0, 0, kPadPlace.width, kPadPlace.height, background_, kPadPlace.x,
                   kPadPlace.y);
    } else {
        const RECT area = {0, 0, kPadPlace.width, kPadPlace.height};
        FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
#if defined(SIGN_RECOGNIZER_LOGIN)
    const PadPrompts prompts = TakeLoginPrompts(engine_);
#else
    const PadPrompts prompts = TakeConfigPrompts(engine_);
#endif
    for (int i = 0; i < prompts.lineCount; ++i) {
        DrawLabel(dc, prompts.lines[i].text, FALSE, kTextX, kFirstLineY + i * kLineSpacing,
                  prompts.lines[i].colour);
    }
    if (prompts.diagnostic) {
        const std::string text = engine_.DiagnosticText();
        WCHAR line[96] = {};
        // Each byte becomes the wide character of the same value. At most 95 are copied, so the
        // zeroed last element ends the text; a 120-character text shows its first 95.
        for (size_t i = 0; i < text.size() && i + 1 < sizeof(line) / sizeof(line[0]); ++i) {
            line[i] = static_cast<WCHAR>(static_cast<unsigned char>(text[i]));
        }
        DrawLabel(dc, line, FALSE, kTextX, kDiagnosticY, prompts.diagnosticColour);
    }
}

LRESULT SignRecognizer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const int px = PointerX(lParam);
    const int py = PointerY(lParam);
    switch (message) {
        case WM_LBUTTONDOWN:
            if (engine_.captureEnabled) {
                // Capture keeps the moves and the release coming to the pad while the pen is
                // outside it.
                SetCapture(Window());
                RecordPoint(px, py, PenKind::Down);
            }
            return 0;
        case WM_MOUSEMOVE:
            if (engine_.captureEnabled) {
                RecordPoint(px, py, PenKind::Move);
            }
            return 0;
        case WM_LBUTTONUP:
            if (engine_.captureEnabled) {
                ReleaseCapture();
                RecordPoint(px, py, PenKind::Up);
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(Window(), &ps);
            Paint(dc);
            EndPaint(Window(), &ps);
            return 0;
        }
        default:
            return DefaultMessage(message, wParam, lParam, TRUE);
    }
}
