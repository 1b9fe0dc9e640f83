#include "MessageFrame.h"

#include "ControlWindow.h"
#include "DialogButton.h"
#include "DrawLabel.h"
#include "FramedPanel.h"
#include "Palette.h"
#include "ResourceIcon.h"
#include "WindowRegistry.h"

namespace {

constexpr UINT kCloseFrameMessage = 3025;

}  // namespace

MessageFrame::MessageFrame(LPCWSTR controlName, DWORD windowStyle, int left, int top, int cx,
                           int cy, HWND ownerWindow, HINSTANCE module)
    : instance(module),
      messageText(u""),
      name(controlName),
      x(left),
      y(top),
      width(cx),
      height(cy),
      closeButton(nullptr),
      window(nullptr),
      owner(ownerWindow),
      style(windowStyle),
      classAtom(0) {}

MessageFrame::~MessageFrame() {
    delete closeButton;
    DestroyControlWindow(&window, &classAtom, name, instance);
}

void MessageFrame::SetMessage(LPCWSTR text) {
    messageText = text != nullptr ? text : u"";
}

HWND MessageFrame::Create(BOOL visible) {
    const ControlPlacement placement = {name, style, x, y, width, height, owner, instance};
    window = CreateControlWindow(placement, &MessageFrame::WindowProc, nullptr, this, visible,
                                 &classAtom);
    return window;
}

void MessageFrame::Paint(HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    DrawFramedPanel(dc, client);
    DrawResourceIcon(dc, instance, 190, 70, 7, 14, 14);
    DrawLabel(dc, name, TRUE, 90, 7, kBlack);
    DrawLabel(dc, messageText, FALSE, 30, 40, kBlack);
    MakeDialogButtonOnce(closeButton,
                         CloseButtonLook(u"Close Dialog Button", DialogCorner::BottomRight, 19, 19,
                                         kCloseFrameMessage),
                         window, instance);
}

LRESULT CALLBACK MessageFrame::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MessageFrame* frame = static_cast<MessageFrame*>(g_windowRegistry.Find(hwnd));
    if (frame == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            frame->Paint(dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case kCloseFrameMessage:
            PostMessageW(frame->owner, kCloseFrameMessage, 0, 0);
            return 0;
        default:
            return DefaultControlMessage(hwnd, message, wParam, lParam, TRUE);
    }
}
