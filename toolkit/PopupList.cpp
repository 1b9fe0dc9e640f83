#include "PopupList.h"

#include "ClippedBox.h"
#include "ControlWindow.h"
#include "DrawLabel.h"
#include "Palette.h"
#include "PopupGeometry.h"
#include "ResourceIcon.h"
#include "WindowRegistry.h"

PopupList::PopupList(LPCWSTR controlName, DWORD windowStyle, int left, int top, int cx, int cy,
                     HWND parentWindow, HINSTANCE module, int itemCapacity)
    : window(nullptr),
      parent(parentWindow),
      instance(module),
      name(controlName),
      style(windowStyle),
      x(left),
      y(top),
      width(cx),
      height(cy),
      classAtom(0),
      innerWidth(cx - 4),
      rowHeight(18),
      capacity(itemCapacity),
      count(0),
      highlighted(-1),
      items(new Item[itemCapacity]()) {}

PopupList::~PopupList() {
    delete[] items;
    DestroyControlWindow(&window, &classAtom, name, instance);
}

void PopupList::AddItem(LPCWSTR text, UINT command, WORD icon, BOOL disabled) {
    if (count >= capacity) {
        return;
    }
    items[count] = {icon, text, command, disabled};
    ++count;
}

HWND PopupList::Create(BOOL visible, int rowHeightPixels) {
    rowHeight = rowHeightPixels;
    const ControlPlacement placement = {name, style, x, y, width, height, parent, instance};
    window =
        CreateControlWindow(placement, &PopupList::WindowProc, nullptr, this, visible, &classAtom);
    return window;
}

void PopupList::PaintItems() {
    HDC dc = GetDC(window);
    if (dc == nullptr) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        int textX = 10;
        if (items[i].icon != 0) {
            DrawResourceIcon(dc, instance, items[i].icon, 4, i * rowHeight + 3, 16, 16);
            textX = 28;
        }
        DrawLabel(dc, items[i].text, FALSE, textX, i * rowHeight + 4,
                  items[i].disabled ? kDisabledItemGrey : kBlack);
    }
    ReleaseDC(window, dc);
}

void PopupList::PaintRow(int row, BOOL highlight) {
    HDC dc = GetDC(window);
    if (dc == nullptr) {
        return;
    }
    FillClippedBox(dc, 2, 2 + row * rowHeight, innerWidth + 2, 2 + (row + 1) * rowHeight,
                   highlight ? kHighlightBlue : kWhite);
    int textX = 10;
    if (items[row].icon != 0) {
        DrawResourceIcon(dc, instance, items[row].icon, 4, row * rowHeight + 3, 14, 14);
        textX = 28;
    }
    DrawLabel(dc, items[row].text, FALSE, textX, row * rowHeight + 4, highlight ? kWhite : kBlack);
    ReleaseDC(window, dc);
}

void PopupList::HoverAt(int, int py) {
    const int row = PopupRowAt(py, rowHeight);
    // Rows past the items cannot be highlighted; the screens size the list so
    // that the hit area holds only rows that exist.
    if (row < 0 || row >= count || row == highlighted || items[row].disabled) {
        return;
    }
    if (highlighted >= 0) {
        PaintRow(highlighted, FALSE);
    }
    highlighted = row;
    PaintRow(row, TRUE);
}

void PopupList::ClearHover() {
    if (highlighted >= 0) {
        PaintRow(highlighted, FALSE);
        highlighted = -1;
    }
}

void PopupList::ClickAt(int, int py) {
    const int row = PopupRowAt(py, rowHeight);
    if (row < 0 || row >= count || items[row].disabled) {
        return;
    }
    PostMessageW(parent, items[row].command, static_cast<WPARAM>(row), 0);
}

LRESULT CALLBACK PopupList::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PopupList* list = static_cast<PopupList*>(g_windowRegistry.Find(hwnd));
    if (list == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    const int px = PointerX(lParam);
    const int py = PointerY(lParam);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            RECT client;
            GetClientRect(hwnd, &client);
            HGDIOBJ previous = SelectObject(dc, GetStockObject(WHITE_BRUSH));
            RoundRect(dc, client.left, client.top, client.right, client.bottom, 3, 3);
            SelectObject(dc, previous);
            EndPaint(hwnd, &ps);
            list->PaintItems();
            return 0;
        }
        case WM_LBUTTONDOWN:
            if (InPopupHitArea(px, py, list->width, list->height)) {
                SetCapture(hwnd);
                list->HoverAt(px, py);
            }
            return 0;
        case WM_MOUSEMOVE:
            if (InPopupHitArea(px, py, list->width, list->height)) {
                list->HoverAt(px, py);
            } else {
                list->ClearHover();
            }
            return 0;
        case WM_LBUTTONUP:
            ReleaseCapture();
            if (InPopupHitArea(px, py, list->width, list->height)) {
                list->ClickAt(px, py);
            }
            return 0;
        default:
            return DefaultControlMessage(hwnd, message, wParam, lParam, TRUE);
    }
}
