/*
 * Runs a reduced signature page that shows only the skin, or a white page labelled Signature,
 * together with its info and close buttons, and turns taps on the tab strip into MSG_SIGNATURE_TAB
 * posts to the parent. CreateControlWindow makes the window, and the window procedure finds the
 * page through g_windowRegistry. The two buttons are made at the first paint and deleted in the
 * destructor before the window is destroyed. Info and close presses are passed up to the parent as
 * they arrive.
 */
#include "SignaturePageStandIn.h"

#include "ConfigMessages.h"
#include "ControlWindow.h"
#include "CopyBitmap.h"
#include "DrawLabel.h"
#include "WindowRegistry.h"

namespace {

// The icon resource ids for the released and pressed faces of the two strip buttons.
constexpr WORD IDI_INFO = 229, IDI_INFO_PRESSED = 131;
constexpr WORD IDI_CLOSE = 118, IDI_CLOSE_PRESSED = 120;

// The tab strip: the first and third tab areas, bounds inclusive.
constexpr int kTabTop = 277, kTabBottom = 292;
constexpr int kFirstTabLeft = 1, kFirstTabRight = 71;
constexpr int kThirdTabLeft = 146, kThirdTabRight = 217;

// Returns a button that the caller owns and must delete. The result of Create is not checked, so
// the button is returned even when its window was not made.
IconButton* MakeStripButton(LPCWSTR name, int x, HWND page, HINSTANCE instance, UINT command,
                            WORD released, WORD pressed, HBITMAP skin) {
    auto* button =
        new IconButton(name, WS_CHILD | WS_VISIBLE, x, 300, 16, 16, page, instance, command);
    button->SetIcons(0, 0, 16, 16, released, pressed, 0);
    button->SetBackground(skin, 0, 0);
    button->SetFill(FALSE);
    button->Create(TRUE);
    return button;
}

}  // namespace

SignaturePage::SignaturePage(LPCWSTR controlName, DWORD windowStyle, HWND parentWindow,
                             HINSTANCE module, int accuracy, BOOL security)
    : instance(module),
      closeButton(nullptr),
      infoButton(nullptr),
      templateLoaded(FALSE),
      securityEnable(security),
      skin(nullptr),
      level(accuracy),
      successSound(nullptr),
      failureSound(nullptr),
      window(nullptr),
      parent(parentWindow),
      name(controlName),
      style(windowStyle),
      classAtom(0) {}

SignaturePage::~SignaturePage() {
    delete infoButton;
    delete closeButton;
    DestroyControlWindow(&window, &classAtom, name, instance);
}

// Only the pointers are kept, so the strings must stay alive as long as the page.
void SignaturePage::SetSounds(LPCWSTR success, LPCWSTR failure) {
    successSound = success;
    failureSound = failure;
}

HWND SignaturePage::Create(BOOL visible, HBITMAP skinBitmap, BOOL templatePresent) {
    skin = skinBitmap;
    templateLoaded = templatePresent;
    const ControlPlacement placement = {name, style, 0, 0, 240, 320, parent, instance};
    // Returns the new window, or null when CreateControlWindow fails.
    window = CreateControlWindow(placement, &SignaturePage::WindowProc, nullptr, this, visible,
                                 &classAtom);
    return window;
}

void SignaturePage::Paint(HDC dc) {
    if (skin != nullptr) {
        CopyBitmap(dc, 0, 0, 240, 320, skin, 0, 0);
    } else {
        const RECT page = {0, 0, 240, 320};
        FillRect(dc, &page, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawLabel(dc, u"Signature", TRUE, 80, 279, RGB(0, 0, 0));
    }
    // The buttons are made on the first paint only; later paints find them and skip this.
    if (infoButton == nullptr) {
        infoButton = MakeStripButton(u"Info Tab Signature Button", 197, window, instance,
                                     MSG_INFO_TOGGLE, IDI_INFO, IDI_INFO_PRESSED, skin);
    }
    if (closeButton == nullptr) {
        closeButton = MakeStripButton(u"Close Tab Signature Button", 220, window, instance,
                                      MSG_SIGNATURE_TAB, IDI_CLOSE, IDI_CLOSE_PRESSED, skin);
    }
}

void SignaturePage::Tap(int px, int py) {
    // Only the strip from y 277 to 292 answers, bounds inclusive. Example: a tap at x 100 on the
    // strip hits neither tab and is dropped.
    if (py < kTabTop || py > kTabBottom) {
        return;
    }
    if (px >= kFirstTabLeft && px <= kFirstTabRight) {
        PostMessageW(parent, MSG_SIGNATURE_TAB, SIGNATURE_TAB_FIRST, 0);
    } else if (px >= kThirdTabLeft && px <= kThirdTabRight) {
        PostMessageW(parent, MSG_SIGNATURE_TAB, SIGNATURE_TAB_THIRD, 0);
    }
}

LRESULT CALLBACK SignaturePage::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* page = static_cast<SignaturePage*>(g_windowRegistry.Find(hwnd));
    // Messages that arrive while no page is registered for this window get default handling.
    if (page == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            page->Paint(dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_LBUTTONDOWN:
            page->Tap(PointerX(lParam), PointerY(lParam));
            return 0;
        case MSG_INFO_TOGGLE:
            // The face is reset before the parent is told, so the button does not stay drawn
            // pressed.
            page->infoButton->PaintReleased();
            PostMessageW(page->parent, MSG_INFO_TOGGLE, 0, 0);
            return 0;
        case MSG_SIGNATURE_TAB:
            // The close button posts MSG_SIGNATURE_TAB to this page, which passes it on to the
            // parent as the close tab.
            PostMessageW(page->parent, MSG_SIGNATURE_TAB, SIGNATURE_TAB_CLOSE, 0);
            return 0;
        default:
            return DefaultControlMessage(hwnd, message, wParam, lParam, TRUE);
    }
}
