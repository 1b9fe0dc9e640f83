#include "TwoColumnPopupList.h"

#include "ClippedBox.h"
#include "DrawLabel.h"
#include "Outlines.h"
#include "Palette.h"
#include "ResourceIcon.h"

TwoColumnPopupList::TwoColumnPopupList(LPCWSTR controlName, DWORD windowStyle, int left, int top,
                                       int cx, int cy, HWND parentWindow, HINSTANCE module,
                                       int itemCapacity)
    : PopupList(controlName, windowStyle, left, top, cx, cy, parentWindow, module, itemCapacity),
      firstColumnRows((itemCapacity + 1) / 2) {}

TwoColumnPopupList::~TwoColumnPopupList() = default;

int TwoColumnPopupList::ItemAt(int px, int py) const {
    const int half = width / 2;
    const BOOL second = half > 0 && px / half > 0;
    int item = (py - 5) / rowHeight;
    if (second) {
        item += firstColumnRows;
    }
    return item >= 0 && item < count ? item : -1;
}

void TwoColumnPopupList::PaintItems() {
    HDC dc = GetDC(window);
    if (dc == nullptr) {
        return;
    }
    HPEN pen = CreatePen(PS_SOLID, 1, kDisabledGrey);
    HGDIOBJ previous = SelectObject(dc, pen);
    DrawSegment(dc, width / 2, 5, width / 2, height - 5);
    SelectObject(dc, previous);
    DeleteObject(pen);
    for (int i = 0; i < count; ++i) {
        if (i < firstColumnRows) {
            DrawResourceIcon(dc, instance, items[i].icon, 7, i * rowHeight + 6, 16, 16);
            DrawLabel(dc, items[i].text, TRUE, 31, i * rowHeight + 7, kBlack);
        } else {
            const int j = i - firstColumnRows;
            DrawResourceIcon(dc, instance, items[i].icon, width / 2 + 5, j * rowHeight + 6, 16, 16);
            DrawLabel(dc, items[i].text, TRUE, width / 2 + 29, j * rowHeight + 7, kBlack);
        }
    }
    ReleaseDC(window, dc);
}

void TwoColumnPopupList::PaintRow(int item, BOOL highlight) {
    HDC dc = GetDC(window);
    if (dc == nullptr) {
        return;
    }
    const BOOL second = item >= firstColumnRows;
    const int j = second ? item - firstColumnRows : item;
    const int c = second ? width / 2 + 2 : 4;
    FillClippedBox(dc, c, j * rowHeight + 5, c + (width - 13) / 2, j * rowHeight + 5 + rowHeight,
                   highlight ? kHighlightBlue : kRowFadeGrey);
    DrawResourceIcon(dc, instance, items[item].icon, c + 3, j * rowHeight + 6, 16, 16);
    DrawLabel(dc, items[item].text, TRUE, c + 27, j * rowHeight + 7, highlight ? kWhite : kBlack);
    ReleaseDC(window, dc);
}

void TwoColumnPopupList::HoverAt(int px, int py) {
    const int item = ItemAt(px, py);
    if (item < 0 || item == highlighted) {
        return;
    }
    if (highlighted >= 0) {
        PaintRow(highlighted, FALSE);
    }
    highlighted = item;
    PaintRow(item, TRUE);
}

void TwoColumnPopupList::ClearHover() {
    if (highlighted >= 0) {
        PaintRow(highlighted, FALSE);
        highlighted = -1;
    }
}

void TwoColumnPopupList::ClickAt(int px, int py) {
    const int item = ItemAt(px, py);
    if (item >= 0) {
        PostMessageW(parent, items[item].command, 0, 0);
    }
}
