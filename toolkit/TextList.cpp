#include "TextList.h"

#include "ControlWindow.h"
#include "DrawLabel.h"
#include "Palette.h"
#include "WindowRegistry.h"

TextList::TextList(LPCWSTR controlName, DWORD windowStyle, int left, int top, int cx, int cy,
                   HWND parentWindow, HINSTANCE module, int visible)
    : instance(module),
      topRow(0),
      rowCount(0),
      scrollBar(nullptr),
      rows(nullptr),
      rowSize(sizeof(TextRow)),
      selected(0),
      classAtom(0),
      window(nullptr),
      parent(parentWindow),
      name(controlName),
      style(windowStyle),
      x(left),
      y(top),
      width(cx),
      height(cy),
      visibleRows(visible),
      barName{} {}

TextList::~TextList() {
    delete scrollBar;
    DestroyControlWindow(&window, &classAtom, name, instance);
}

void TextList::SetRows(const void* rowRecords, size_t recordSize, int selectedRow, int count) {
    rows = static_cast<const BYTE*>(rowRecords);
    rowSize = recordSize;
    selected = selectedRow;
    rowCount = count;
}

HWND TextList::Create(BOOL visible) {
    height = visibleRows * kTextRowHeight;
    const ControlPlacement placement = {name, style, x, y, width, height, parent, instance};
    window =
        CreateControlWindow(placement, &TextList::WindowProc, nullptr, this, visible, &classAtom);
    return window;
}

LPCWSTR TextList::RowText(int row) const {
    return reinterpret_cast<const TextRow*>(rows + static_cast<size_t>(row) * rowSize)->text;
}

void TextList::DrawRow(HDC dc, int row, RowLook look) {
    if (row >= topRow + visibleRows) {
        return;
    }
    const int top = (row - topRow) * kTextRowHeight;
    const RECT area = {0, top, width - 18, top + kTextRowHeight};
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (row == selected) {
        DrawLabel(dc, RowText(row), TRUE, 11, top + 1, kRed);
    } else {
        DrawLabel(dc, RowText(row), look == RowLook::Chosen, 11, top + 1, kBlack);
    }
}

void TextList::Paint() {
    HDC dc = GetDC(window);
    if (dc != nullptr) {
        RECT client;
        GetClientRect(window, &client);
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        for (int i = 0; i < visibleRows && topRow + i < rowCount; ++i) {
            DrawRow(dc, topRow + i, RowLook::Plain);
        }
        ReleaseDC(window, dc);
    }
    if (rowCount > visibleRows && scrollBar == nullptr) {
        RECT client;
        GetClientRect(window, &client);
        swprintf(barName, u"%s scroll ctl", name);
        scrollBar = new ScrollBar(barName, WS_CHILD | WS_VISIBLE, client.right - 16, client.top + 1,
                                  15, client.bottom - client.top - 2, window, instance);
        scrollBar->SetListener(this);
        scrollBar->Create(TRUE, rowCount, visibleRows, 0);
    }
}

void TextList::Tap(int py) {
    const int row = py / kTextRowHeight + topRow;
    if (row >= rowCount) {
        return;
    }
    HDC dc = GetDC(window);
    if (dc != nullptr) {
        DrawRow(dc, row, RowLook::Chosen);
        ReleaseDC(window, dc);
    }
    selected = row;
    PostMessageW(parent, kRowChosenMessage, 0, 0);
}

void TextList::OnScroll(UINT, int newTop) {
    const int d = newTop - topRow;
    topRow = newTop;
    if (d == 0) {
        return;
    }
    HDC dc = GetDC(window);
    if (dc == nullptr) {
        return;
    }
    const int shift = d * kTextRowHeight;
    if (d > 0) {
        BitBlt(dc, 0, 0, width - 18, height - shift, dc, 0, shift, SRCCOPY);
        for (int r = topRow + visibleRows - d; r < topRow + visibleRows && r < rowCount; ++r) {
            DrawRow(dc, r, RowLook::Plain);
        }
    } else {
        BitBlt(dc, 0, -shift, width - 18, height + shift, dc, 0, 0, SRCCOPY);
        for (int r = topRow; r < topRow - d; ++r) {
            DrawRow(dc, r, RowLook::Plain);
        }
    }
    ReleaseDC(window, dc);
}

LRESULT CALLBACK TextList::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TextList* list = static_cast<TextList*>(g_windowRegistry.Find(hwnd));
    if (list == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            list->Paint();
            return 0;
        }
        case WM_LBUTTONDOWN:
            list->Tap(PointerY(lParam));
            return 0;
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            return 0;
        default:
            return DefaultControlMessage(hwnd, message, wParam, lParam, TRUE);
    }
}
