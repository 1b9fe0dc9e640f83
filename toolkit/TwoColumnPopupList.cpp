/*
 * Lays a popup list's items out in two columns split at half the width. The first firstColumnRows_
 * items go on the left, and the rest start again at row 0 on the right. ItemAt maps a point to an
 * item index for hover and click. PaintItems draws every item plus a grey divider, and PaintRow
 * repaints one row highlighted or plain. highlighted_ holds the highlighted row, or -1 for none.
 */
#include "toolkit/TwoColumnPopupList.h"

#include "toolkit/ClippedBox.h"
#include "toolkit/DrawLabel.h"
#include "toolkit/Outlines.h"
#include "toolkit/Palette.h"
#include "toolkit/ResourceIcon.h"

TwoColumnPopupList::TwoColumnPopupList(LPCWSTR name, DWORD style, int x, int y, int width,
                                       int height, HWND parent, HINSTANCE instance, int capacity)
    : PopupList(name, style, x, y, width, height, parent, instance, capacity),
      firstColumnRows_((capacity + 1) / 2) {}

int TwoColumnPopupList::ItemAt(int px, int py) const {
    const int half = Width() / 2;
    // A point at or right of the middle is in the second column; a width under 2 makes half 0,
    // which keeps every point in the first.
    const BOOL second = half > 0 && px / half > 0;
    // Rows start 5 pixels down; truncation toward zero also maps py 0 to 4 to row 0. Example:
    // rowHeight_ 20 and py 47 give row 2, or item 6 on the right with 4 left rows.
    int item = (py - 5) / rowHeight_;
    if (second) {
        item += firstColumnRows_;
    }
    // Empty slots, such as the last right-hand row when the count is odd, answer -1.
    return item >= 0 && item < Count() ? item : -1;
}

void TwoColumnPopupList::PaintItems() {
    HDC dc = GetDC(Window());
    if (dc == nullptr) {
        return;
    }
    HPEN pen = CreatePen(PS_SOLID, 1, kDisabledGrey);
    HGDIOBJ previous = SelectObject(dc, pen);
    DrawSegment(dc, Width() / 2, 5, Width() / 2, Height() - 5);
    SelectObject(dc, previous);
    DeleteObject(pen);
    for (int i = 0; i < Count(); ++i) {
        if (i < firstColumnRows_) {
            DrawResourceIcon(dc, Instance(), items_[i].icon, 7, i * rowHeight_ + 6, 16, 16);
            DrawLabel(dc, items_[i].text, TRUE, 31, i * rowHeight_ + 7, kBlack);
        } else {
            const int j = i - firstColumnRows_;
            DrawResourceIcon(dc, Instance(), items_[i].icon, Width() / 2 + 5, j * rowHeight_ + 6,
                             16, 16);
            DrawLabel(dc, items_[i].text, TRUE, Width() / 2 + 29, j * rowHeight_ + 7, kBlack);
        }
    }
    ReleaseDC(Window(), dc);
}

void TwoColumnPopupList::PaintRow(int item, BOOL highlight) {
    HDC dc = GetDC(Window());
    if (dc == nullptr) {
        return;
    }
    const BOOL second = item >= firstColumnRows_;
    const int j = second ? item - firstColumnRows_ : item;
    // c is the row box's left edge: 4 on the left, half + 2 on the right. The box is (Width() -
    // 13) / 2 wide, e.g. 93 for width 200.
    const int c = second ? Width() / 2 + 2 : 4;
    FillClippedBox(dc, c, j * rowHeight_ + 5, c + (Width() - 13) / 2,
                   j * rowHeight_ + 5 + rowHeight_, highlight ? kHighlightBlue : kRowFadeGrey);
    DrawResourceIcon(dc, Instance(), items_[item].icon, c + 3, j * rowHeight_ + 6, 16, 16);
    DrawLabel(dc, items_[item].text, TRUE, c + 27, j * rowHeight_ + 7, highlight ? kWhite : kBlack);
    ReleaseDC(Window(), dc);
}

void TwoColumnPopupList::HoverAt(int px, int py) {
    const int item = ItemAt(px, py);
    // Moving onto empty space or the same row changes nothing, so the last highlight stays.
    if (item < 0 || item == highlighted_) {
        return;
    }
    if (highlighted_ >= 0) {
        PaintRow(highlighted_, FALSE);
    }
    highlighted_ = item;
    PaintRow(item, TRUE);
}

void TwoColumnPopupList::ClearHover() {
    if (highlighted_ >= 0) {
        PaintRow(highlighted_, FALSE);
        highlighted_ = -1;
    }
}

void TwoColumnPopupList::ClickAt(int px, int py) {
    const int item = ItemAt(px, py);
    if (item >= 0) {
        // Both wParam and lParam are 0.
        PostMessageW(Parent(), items_[item].command, 0, 0);
    }
}
