/*
 * Shows the Remove Programs screen: a popup over the work area listing installed packages, with a
 * Remove button and the free storage figure. RunRemovePrograms loads the names, stores a pointer
 * to its stack Screen in the window's user data and pumps messages until a tap on the OK box
 * destroys the window. ScreenProc reads that Screen back on each paint and tap. Removal asks for
 * confirmation, calls UninstallPackage and reloads the list from InstalledPackages.
 */
#include "shell/install/remove_programs.h"

#include <string>
#include <vector>

#include "kernel/machine_core.h"
#include "shell/install/installer.h"
#include "shell/install/package_record.h"
#include "shell/shell_paint.h"
#include "windows.h"

namespace device {

namespace {

constexpr char16_t kClassName[] = u"Remove Programs";

// Client coordinates of a window in the shell's work area, below the taskbar
// and above the strip that keeps the input-panel button.
constexpr int kWidth = shell_paint::kWorkArea.right - shell_paint::kWorkArea.left;
constexpr int kHeight = shell_paint::kWorkArea.bottom - shell_paint::kWorkArea.top;
constexpr RECT kLabel = {8, 34, 232, 52};
constexpr RECT kList = {8, 54, 232, 198};
// Rows start one pixel inside kList's frame; at 18 pixels a row seven rows fit (an eighth would
// end at 199, past 197), and later packages are not drawn.
constexpr int kRowHeight = 18;
constexpr RECT kRemove = {8, 206, 84, 228};
constexpr RECT kFreeLabel = {8, 234, 232, 250};
constexpr RECT kFree = {8, 250, 232, 266};

constexpr COLORREF kSelection = RGB(0, 0, 128);

// One open screen's state, reached through GWL_USERDATA; selected indexes packages, and -1 means
// none and greys Remove.
struct Screen {
    MachineCore* machine = nullptr;
    std::vector<std::u16string> packages;
    int selected = -1;
};

void Paint(HWND window, const Screen& screen) {
    namespace paint = shell_paint;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    paint::Fill(dc, {0, 0, kWidth, kHeight}, paint::kWhite);
    SetBkMode(dc, TRANSPARENT);
    paint::TitleBand(dc, kWidth, u"Remove Programs", true);
    paint::Text(dc, kLabel, u"Programs in storage memory:", paint::kInk);
    paint::Frame(dc, kList, paint::kInk);
    for (size_t i = 0; i < screen.packages.size(); ++i) {
        const int top = kList.top + 1 + int(i) * kRowHeight;
        if (top + kRowHeight > kList.bottom - 1) {
            break;
        }
        RECT row = {kList.left + 1, top, kList.right - 1, top + kRowHeight};
        const bool chosen = int(i) == screen.selected;
        if (chosen) {
            paint::Fill(dc, row, kSelection);
        }
        row.left += 4;
        paint::Text(dc, row, screen.packages[i], chosen ? paint::kWhite : paint::kInk);
    }
    paint::Button(dc, kRemove, u"Remove", screen.selected >= 0);
    STORE_INFORMATION store = {};
    GetStoreInformation(&store);
    WCHAR free[40];
    // Free storage in whole kilobytes, rounded down: 2,097,152 free bytes show as 2048 KB.
    swprintf(free, 40, u"%d KB", int(store.dwFreeSize / 1024));
    paint::Text(dc, kFreeLabel, u"Total storage memory available:", paint::kInk);
    paint::Text(dc, kFree, free, paint::kInk);
    EndPaint(window, &ps);
}

void RemoveChosen(HWND window, Screen& screen) {
    if (screen.selected < 0 || screen.selected >= int(screen.packages.size())) {
        return;
    }
    // Copied, since packages is replaced after the removal.
    const std::u16string name = screen.packages[size_t(screen.selected)];
    const std::u16string question =
        u"\"" + name + u"\" will be permanently removed. Do you want to continue?";
    if (MessageBoxW(window, question.c_str(), kClassName,
                    MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND) != IDYES) {
        return;
    }
    // The result is not checked: UninstallPackage reports its own failures, and the list is
    // reloaded from the records either way, dropping the selection.
    UninstallPackage(*screen.machine, name);
    screen.packages = InstalledPackages(*screen.machine);
    screen.selected = -1;
    InvalidateRect(window, nullptr, TRUE);
}

LRESULT CALLBACK ScreenProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until RunRemovePrograms stores the Screen after CreateWindowExW returns, so messages
    // during creation go to DefWindowProcW.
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
            const POINT at = {short(LOWORD(lParam)), short(HIWORD(lParam))};
            if (shell_paint::Inside(shell_paint::kOkBox, at)) {
                DestroyWindow(window);
            } else if (shell_paint::Inside(kList, at)) {
                // Row from the tap's y: at y 80, (80 - 54 - 1) / 18 is 1, the second row; a row
                // past the last package clears the selection.
                const int row = (at.y - kList.top - 1) / kRowHeight;
                screen->selected = row < int(screen->packages.size()) ? row : -1;
                InvalidateRect(window, nullptr, TRUE);
            } else if (shell_paint::Inside(kRemove, at)) {
                RemoveChosen(window, *screen);
            }
            return 0;
        }
        case WM_DESTROY:
            // Ends the message loop in RunRemovePrograms.
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

DWORD RunRemovePrograms(MachineCore& machine) {
    Screen screen;
    screen.machine = &machine;
    screen.packages = InstalledPackages(machine);
    WNDCLASSW type = {};
    type.lpfnWndProc = ScreenProc;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = kClassName;
    RegisterClassW(&type);
    HWND window = CreateWindowExW(0, kClassName, kClassName, WS_POPUP, shell_paint::kWorkArea.left,
                                  shell_paint::kWorkArea.top, kWidth, kHeight, nullptr, nullptr,
                                  type.hInstance, nullptr);
    if (!window) {
        // 1 when the window could not be made; 0 once the screen has been closed.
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
    // Drawn on a 16-unit grid, doubled for the large icon: a grey window, white pane and dark
    // title bar, crossed by a red X from (6,7) to (12,13).
    const int unit = small ? 1 : 2;
    auto box = [&](int left, int top, int right, int bottom, COLORREF colour) {
        const RECT r = {x + left * unit, y + top * unit, x + right * unit, y + bottom * unit};
        shell_paint::Fill(dc, r, colour);
    };
    box(1, 2, 15, 14, shell_paint::kGrey);  // the window
    box(2, 5, 14, 13, shell_paint::kWhite);
    box(2, 3, 14, 4, kSelection);  // its title bar
    HPEN pen = CreatePen(PS_SOLID, 2 * unit, RGB(200, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x + 6 * unit, y + 7 * unit, nullptr);
    LineTo(dc, x + 12 * unit, y + 13 * unit);
    MoveToEx(dc, x + 12 * unit, y + 7 * unit, nullptr);
    LineTo(dc, x + 6 * unit, y + 13 * unit);
    // The old pen goes back into the DC before the new pen is deleted, so no deleted pen stays
    // selected.
    SelectObject(dc, old);
    DeleteObject(pen);
}

Kernel::StartResult StartRemovePrograms(MachineCore& machine) {
    // The lambda captures machine by reference, so the machine must outlive the started program.
    return machine.kernel().StartBuiltin(kRemoveProgramsProgram, u"",
                                         [&machine] { return RunRemovePrograms(machine); });
}

}  // namespace device
