// A white box of choices laid over a page. The pen highlights the row under
// it; lifting on an enabled row posts that row's command to the parent with
// the row index in wParam. The list never closes itself: the parent deletes it.
#pragma once

#include <vector>

#include "toolkit/ChoiceList.h"
#include "windows.h"

class PopupList : public ChoiceList {
  public:
    // Room for exactly `capacity` items, which the creator then adds.
    PopupList(LPCWSTR name, DWORD style, int x, int y, int width, int height, HWND parent,
              HINSTANCE instance, int capacity);

    // `text` stays the caller's. Items past the capacity are not stored.
    void AddItem(LPCWSTR text, UINT command, WORD icon, BOOL disabled);
    HWND Create(BOOL visible, int rowHeight);

    void PaintReleased() override {}
    void PaintPressed() override {}
    void Activate() override {}
    void PaintItems() override;
    void HoverAt(int px, int py) override;
    void ClearHover() override;
    void ClickAt(int px, int py) override;

    int Highlighted() const { return highlighted_; }

  protected:
    struct Item {
        WORD icon;
        LPCWSTR text;
        UINT command;
        BOOL disabled;
    };

    // Draws row `row` in the highlighted or the plain look.
    virtual void PaintRow(int row, BOOL highlight);
    int Count() const { return static_cast<int>(items_.size()); }

    int capacity_;
    int rowHeight_ = 18;
    int highlighted_ = -1;
    std::vector<Item> items_;

  private:
    friend class Control;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
};
