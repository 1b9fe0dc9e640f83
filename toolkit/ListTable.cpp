#include "ListTable.h"

#include "ControlWindow.h"
#include "WindowRegistry.h"

ListTable::ListTable(LPCWSTR controlName, DWORD windowStyle, int left, int top, int cx, int cy,
                     HWND parentWindow, HINSTANCE module, UINT commandId)
    : command(commandId),
      x(left),
      y(top),
      width(cx),
      height(cy),
      instance(module),
      list(nullptr),
      visibleRows(0),
      window(nullptr),
      parent(parentWindow),
      name(controlName),
      style(windowStyle),
      rows(nullptr),
      rowSize(sizeof(TextRow)),
      selected(0),
      rowCount(0),
      classAtom(0) {}

ListTable::~ListTable() {
    delete list;
    DestroyControlWindow(&window, &classAtom, name, instance);
}

void ListTable::SetRows(const void* rowRecords, size_t recordSize, int selectedRow, int count) {
    rows = rowRecords;
    rowSize = recordSize;
    selected = selectedRow;
    rowCount = count;
}

HWND ListTable::Create(BOOL visible, int rowsShown) {
    visibleRows = rowsShown;
    const ControlPlacement placement = {name, style, x, y, width, height, parent, instance};
    window =
        CreateControlWindow(placement, &ListTable::WindowProc, nullptr, this, visible, &classAtom);
    return window;
}

int ListTable::GetSelected() const {
    return list != nullptr ? list->Selected() : selected;
}

void ListTable::Paint(HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    RoundRect(dc, client.left, client.top, client.right, client.bottom, 3, 3);
    SelectObject(dc, previous);
    if (list == nullptr) {
        list = new TextList(u"Skins List Table", WS_CHILD | WS_VISIBLE, 1, 1, width - 2, 18, window,
                            instance, visibleRows);
        list->SetRows(rows, rowSize, selected, rowCount);
        list->Create(TRUE);
    }
}

LRESULT CALLBACK ListTable::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ListTable* table = static_cast<ListTable*>(g_windowRegistry.Find(hwnd));
    if (table == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            table->Paint(dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case kRowChosenMessage:
        case WM_LBUTTONDOWN:
            PostMessageW(table->parent, table->command, 0, 0);
            return 0;
        default:
            return DefaultControlMessage(hwnd, message, wParam, lParam, TRUE);
    }
}
