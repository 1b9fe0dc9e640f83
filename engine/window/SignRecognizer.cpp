#include "SignRecognizer.h"

#include "ControlWindow.h"
#include "CopyBitmap.h"
#include "DrawLabel.h"
#include "PadPlace.h"
#include "PadPrompts.h"
#include "WindowRegistry.h"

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
    const RECT square = {x - 2, y - 2, x + 2, y + 2};
    FillRect(dc, &square, brush);
    DeleteObject(brush);
}

}  // namespace

SignRecognizer::SignRecognizer(LPCWSTR className, DWORD windowStyle, HWND parentWindow,
                               HINSTANCE module)
    : instance(module),
      window(nullptr),
      parent(parentWindow),
      name(className),
      style(windowStyle),
      classAtom(0),
      background(nullptr),
      engine(*this) {}

SignRecognizer::~SignRecognizer() {
    DestroyControlWindow(&window, &classAtom, name, instance);
}

HWND SignRecognizer::Create(BOOL visible, std::unique_ptr<SampleSet> loaded) {
    if (loaded != nullptr) {
        engine.AdoptTemplate(std::move(loaded));
    } else {
        engine.current = 0;
        engine.loginMode = false;
    }
    const ControlPlacement placement = {
        name, style, kPadPlace.x, kPadPlace.y, kPadPlace.width, kPadPlace.height, parent, instance};
    window = CreateControlWindow(placement, &SignRecognizer::WindowProc, nullptr, this, visible,
                                 &classAtom);
    return window;
}

void SignRecognizer::SetBackground(HBITMAP bitmap) {
    background = bitmap;
}
void SignRecognizer::EnableCapture() {
    engine.captureEnabled = true;
}
void SignRecognizer::DisableCapture() {
    engine.captureEnabled = false;
}
SampleSet& SignRecognizer::Samples() {
    return engine.Samples();
}

void SignRecognizer::RecordPoint(int x, int y, PenKind kind) {
    engine.RecordPoint(x, y, kind);
}
void SignRecognizer::ClearCurrentSample() {
    engine.ClearCurrentSample();
}
BOOL SignRecognizer::AcceptSample() {
    return engine.AcceptSample();
}
void SignRecognizer::ResetAll() {
    engine.ResetAll();
}

BOOL SignRecognizer::Verify(int accuracyLevel) {
    return engine.Verify(accuracyLevel);
}

uint32_t SignRecognizer::TickCount() {
    return GetTickCount();
}

void SignRecognizer::DrawInk(PenKind kind, int32_t fromX, int32_t fromY, int32_t x, int32_t y) {
    HDC dc = GetDC(window);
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
            Polyline(dc, line, 2);
            break;
        }
    }
    ReleaseDC(window, dc);
}

void SignRecognizer::SignBegin(int32_t slot) {
    PostMessageW(parent, MSG_SIGN_BEGIN, static_cast<WPARAM>(slot), 0);
}

void SignRecognizer::EnrolmentComplete(bool consistent) {
    PostMessageW(parent, consistent ? MSG_ENROL_CONSISTENT : MSG_ENROL_INCONSISTENT, 3, 0);
}

void SignRecognizer::Repaint() {
    HDC dc = GetDC(window);
    if (dc == nullptr) {
        return;
    }
    Paint(dc);
    ReleaseDC(window, dc);
}

void SignRecognizer::Paint(HDC dc) {
    if (background != nullptr) {
        CopyBitmap(dc, 0, 0, kPadPlace.width, kPadPlace.height, background, kPadPlace.x,
                   kPadPlace.y);
    } else {
        const RECT area = {0, 0, kPadPlace.width, kPadPlace.height};
        FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
#if defined(SIGN_RECOGNIZER_LOGIN)
    const PadPrompts prompts = TakeLoginPrompts(engine);
#else
    const PadPrompts prompts = TakeConfigPrompts(engine);
#endif
    for (int i = 0; i < prompts.lineCount; ++i) {
        DrawLabel(dc, prompts.lines[i].text, FALSE, kTextX, kFirstLineY + i * kLineSpacing,
                  prompts.lines[i].colour);
    }
    if (prompts.diagnostic) {
        const std::string text = engine.DiagnosticText();
        WCHAR line[96] = {};
        for (size_t i = 0; i < text.size() && i + 1 < sizeof(line) / sizeof(line[0]); ++i) {
            line[i] = static_cast<WCHAR>(static_cast<unsigned char>(text[i]));
        }
        DrawLabel(dc, line, FALSE, kTextX, kDiagnosticY, prompts.diagnosticColour);
    }
}

LRESULT CALLBACK SignRecognizer::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    SignRecognizer* pad = static_cast<SignRecognizer*>(g_windowRegistry.Find(hwnd));
    if (pad == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    const int px = PointerX(lParam);
    const int py = PointerY(lParam);
    switch (message) {
        case WM_LBUTTONDOWN:
            if (pad->engine.captureEnabled) {
                SetCapture(hwnd);
                pad->RecordPoint(px, py, PenKind::Down);
            }
            return 0;
        case WM_MOUSEMOVE:
            if (pad->engine.captureEnabled) {
                pad->RecordPoint(px, py, PenKind::Move);
            }
            return 0;
        case WM_LBUTTONUP:
            if (pad->engine.captureEnabled) {
                ReleaseCapture();
                pad->RecordPoint(px, py, PenKind::Up);
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            pad->Paint(dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        default:
            return DefaultControlMessage(hwnd, message, wParam, lParam, TRUE);
    }
}
