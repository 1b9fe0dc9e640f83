#include "shell/install/remove_programs.h"

#include <string>
#include <vector>

#include "kernel/machine.h"
#include "shell/install/installer.h"
#include "shell/install/package_record.h"
#include "windows.h"

namespace device {

namespace {

constexpr char16_t kClassName[] = u"Remove Programs";

// Client coordinates of a window that covers the screen below the taskbar.
constexpr int kWidth = 240;
constexpr int kHeight = 294;
constexpr RECT kTitle = {8, 4, 200, 24};
constexpr RECT kOk = {206, 4, 234, 22};
constexpr RECT kLabel = {8, 34, 232, 52};
constexpr RECT kList = {8, 54, 232, 198};
constexpr int kRowHeight = 18;
constexpr RECT kRemove = {8, 206, 84, 228};
constexpr RECT kFree = {8, 240, 232, 276};

constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kSelection = RGB(0, 0, 128);
constexpr COLORREF kTitleInk = RGB(0, 0, 156);

struct Screen {
    Machine* machine = nullptr;
    std::vector<std::u16string> packages;
    int selected = -1;
};

bool Inside(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void Frame(HDC dc, const RECT& r) {
    HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, brush);
}

void Text(HDC dc, std::u16string_view text, RECT r, COLORREF colour, UINT format) {
    SetTextColor(dc, colour);
    DrawTextW(dc, std::u16string(text).c_str(), int(text.size()), &r,
              format | DT_SINGLELINE | DT_VCENTER);
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Paint(HWND window, const Screen& screen) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const RECT all = {0, 0, kWidth, kHeight};
    Fill(dc, all, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    Text(dc, u"Remove Programs", kTitle, kTitleInk, DT_LEFT);
    Frame(dc, kOk);
    Text(dc, u"ok", kOk, kInk, DT_CENTER);
    Fill(dc, {0, 27, kWidth, 28}, kGrey);
    Text(dc, u"Programs in storage memory:", kLabel, kInk, DT_LEFT);
    Frame(dc, kList);
    for (size_t i = 0; i < screen.packages.size(); ++i) {
        const int top = kList.top + 1 + int(i) * kRowHeight;
        if (top + kRowHeight > kList.bottom - 1) {
            break;
        }
        RECT row = {kList.left + 1, top, kList.right - 1, top + kRowHeight};
        const bool chosen = int(i) == screen.selected;
        if (chosen) {
            Fill(dc, row, kSelection);
        }
        row.left += 4;
        Text(dc, screen.packages[i], row, chosen ? RGB(255, 255, 255) : kInk, DT_LEFT);
    }
    Frame(dc, kRemove);
    Text(dc, u"Remove", kRemove, screen.selected >= 0 ? kInk : kGrey, DT_CENTER);
    STORE_INFORMATION store = {};
    GetStoreInformation(&store);
    WCHAR free[80];
    swprintf(free, 80, u"Total storage memory available: %d KB", int(store.dwFreeSize / 1024));
    Text(dc, free, kFree, kInk, DT_LEFT);
    EndPaint(window, &paint);
}

void RemoveChosen(HWND window, Screen& screen) {
    if (screen.selected < 0 || screen.selected >= int(screen.packages.size())) {
        return;
    }
    const std::u16string name = screen.packages[size_t(screen.selected)];
    const std::u16string question = u"\"" + name +
                                    u"\" will be permanently removed. Do you want to continue?";
    if (MessageBoxW(window, question.c_str(), kClassName,
                    MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND) != IDYES) {
        return;
    }
    UninstallPackage(*screen.machine, name);
    screen.packages = InstalledPackages(*screen.machine);
    screen.selected = -1;
    InvalidateRect(window, nullptr, TRUE);
}

LRESULT CALLBACK ScreenProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* screen = reinterpret_cast<Screen*>(GetWindowLongPtrW(window, GWL_USERDATA));
    switch (message) {
        case WM_PAINT:
            if (screen) {
                Paint(window, *screen);
                return 0;
            }
            break;
        case WM_LBUTTONUP: {
            if (!screen) {
                break;
            }
            const int x = short(LOWORD(lParam));
            const int y = short(HIWORD(lParam));
            if (Inside(kOk, x, y)) {
                DestroyWindow(window);
            } else if (Inside(kList, x, y)) {
                const int row = (y - kList.top - 1) / kRowHeight;
                screen->selected = row < int(screen->packages.size()) ? row : -1;
                InvalidateRect(window, nullptr, TRUE);
            } else if (Inside(kRemove, x, y)) {
                RemoveChosen(window, *screen);
            }
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

DWORD RunRemovePrograms(Machine& machine) {
    Screen screen;
    screen.machine = &machine;
    screen.packages = InstalledPackages(machine);
    WNDCLASSW type = {};
    type.lpfnWndProc = ScreenProc;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = kClassName;
    RegisterClassW(&type);
    HWND window = CreateWindowExW(0, kClassName, kClassName, WS_POPUP, 0, 26, kWidth, kHeight,
                                  nullptr, nullptr, type.hInstance, nullptr);
    if (!window) {
        return 1;
    }
    SetWindowLongPtrW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&screen));
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

void PaintRemoveProgramsIcon(HDC dc, int x, int y, bool small) {
    const int unit = small ? 1 : 2;
    auto box = [&](int left, int top, int right, int bottom, COLORREF colour) {
        const RECT r = {x + left * unit, y + top * unit, x + right * unit, y + bottom * unit};
        Fill(dc, r, colour);
    };
    box(1, 2, 15, 14, kGrey);          // the window
    box(2, 5, 14, 13, RGB(255, 255, 255));
    box(2, 3, 14, 4, kSelection);      // its title bar
    HPEN pen = CreatePen(PS_SOLID, 2 * unit, RGB(200, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x + 6 * unit, y + 7 * unit, nullptr);
    LineTo(dc, x + 12 * unit, y + 13 * unit);
    MoveToEx(dc, x + 12 * unit, y + 7 * unit, nullptr);
    LineTo(dc, x + 6 * unit, y + 13 * unit);
    SelectObject(dc, old);
    DeleteObject(pen);
}

Kernel::StartResult StartRemovePrograms(Machine& machine) {
    return machine.kernel().StartBuiltin(kRemoveProgramsProgram, u"",
                                         [&machine] { return RunRemovePrograms(machine); });
}

}  // namespace device
