/*
 * A framed box that shows its name as the title and a message text owned by the caller; SetMessage
 * takes effect at the next paint. Every frame shares one constant answer table with a single close
 * button.
 */
#include "toolkit/MessageFrame.h"

#include "toolkit/DrawLabel.h"
#include "toolkit/FramedPanel.h"
#include "toolkit/Palette.h"
#include "toolkit/ResourceIcon.h"
#include "toolkit/ToolkitIcons.h"

namespace {

constexpr UINT kCloseFrameMessage = 3025;

// The close button's message is also the command answered, so the owner gets 3025 from every
// frame.
constexpr DialogAnswer kMessageFrameAnswers[] = {
    {CloseButtonLook(u"Close Dialog Button", DialogCorner::BottomRight, 19, 19, kCloseFrameMessage),
     kCloseFrameMessage, 0}};

}  // namespace

MessageFrame::MessageFrame(LPCWSTR name, DWORD style, int x, int y, int width, int height,
                           HWND owner, HINSTANCE instance)
    : FramedDialog({name, style, x, y, width, height, owner, instance}) {}

void MessageFrame::SetMessage(LPCWSTR text) {
    // A null text is stored as empty, so PaintFace never draws from a null pointer.
    messageText_ = text != nullptr ? text : u"";
}

HWND MessageFrame::Create(BOOL visible) {
    return CreateFrame(visible);
}

void MessageFrame::PaintFace(HDC dc) {
    RECT client;
    GetClientRect(Window(), &client);
    DrawFramedPanel(dc, client);
    DrawResourceIcon(dc, Instance(), IDI_MESSAGE_TITLE, 70, 7, 14, 14);
    DrawLabel(dc, Name(), TRUE, 90, 7, kBlack);
    DrawLabel(dc, messageText_, FALSE, 30, 40, kBlack);
}

std::span<const DialogAnswer> MessageFrame::Answers() const {
    return kMessageFrameAnswers;
}
