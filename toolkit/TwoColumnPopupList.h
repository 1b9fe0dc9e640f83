// A popup list with its items in two columns; the first column holds the
// first half, rounded up. Choosing an item posts its command with wParam 0.
#pragma once

#include "toolkit/PopupList.h"

class TwoColumnPopupList : public PopupList {
  public:
    TwoColumnPopupList(LPCWSTR name, DWORD style, int x, int y, int width, int height, HWND parent,
                       HINSTANCE instance, int capacity);

    void PaintItems() override;
    void HoverAt(int px, int py) override;
    void ClearHover() override;
    void ClickAt(int px, int py) override;

    // The item under (px, py), or -1 when there is none.
    int ItemAt(int px, int py) const;

  protected:
    void PaintRow(int item, BOOL highlight) override;

  private:
    int firstColumnRows_;
};
