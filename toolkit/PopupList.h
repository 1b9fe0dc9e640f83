// A white box of choices laid over a page. The pen highlights the row under
// it; lifting on an enabled row posts that row's command to the parent with
// the row index in wParam. The list never closes itself: the parent deletes it.
#pragma once

#include "ChoiceList.h"
#include "windows.h"

class PopupList : public ChoiceList {
  public:
    // Room for exactly `capacity` items, which the creator then adds.
    PopupList(LPCWSTR controlName, DWORD windowStyle, int left, int top, int cx, int cy,
              HWND parentWindow, HINSTANCE module, int capacity);
    virtual ~PopupList();
    PopupList(const PopupList&) = delete;
    PopupList& operator=(const PopupList&) = delete;

    // `text` stays the caller's. Items past the capacity are not stored.
    void AddItem(LPCWSTR text, UINT command, WORD icon, BOOL disabled);
    HWND Create(BOOL visible, int rowHeightPixels);

    void PaintReleased() override {}
    void PaintPressed() override {}
    void Activate() override {}
    void PaintItems() override;
    void HoverAt(int px, int py) override;
    void ClearHover() override;
    void ClickAt(int px, int py) override;

    HWND Window() const { return window; }
    int Highlighted() const { return highlighted; }

  protected:
    struct Item {
        WORD icon;
        LPCWSTR text;
        UINT command;
        BOOL disabled;
    };

    // Draws row `row` in the highlighted or the plain look.
    virtual void PaintRow(int row, BOOL highlight);

    HWND window;
    HWND parent;
    HINSTANCE instance;
    LPCWSTR name;
    DWORD style;
    int x, y, width, height;
    ATOM classAtom;
    int innerWidth;
    int rowHeight;
    int capacity;
    int count;
    int highlighted;
    Item* items;

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
