/*
 * Implements the control base. The constructor only stores the placement, CreateControl registers
 * a class and makes the window, and the destructor undoes both. The window handle is kept only
 * after the window has been entered in the shared window registry. Until then the template window
 * procedure's lookup finds no control, and messages go to the default procedure. Place changes
 * only the stored placement, so it has to come before CreateControl.
 */
#include "toolkit/Control.h"

#include <memory>

#include "toolkit/WindowRegistry.h"

namespace {

// The buffer holds the name plus the whole format with its terminator. The format's "%s" is
// replaced by the name, which leaves two characters spare. For a five-character name, size is 5 +
// 26 = 31 and the text needs 29.
void ReportRegisterFailure(LPCWSTR name) {
    static const WCHAR kFormat[] = u"RegisterClass Failed: %s\n";
    const size_t size = wcslen(name) + sizeof(kFormat) / sizeof(WCHAR);
    const std::unique_ptr<WCHAR[]> text = std::make_unique<WCHAR[]>(size);
    swprintf(text.get(), size, kFormat, name);
    OutputDebugStringW(text.get());
}

}  // namespace

Control::Control(const ControlPlacement& placement)
    : placement_(placement), window_(nullptr), classAtom_(0) {}

Control::~Control() {
    if (window_ != nullptr) {
        g_windowRegistry.Remove(window_);
        DestroyWindow(window_);
    }
    if (classAtom_ != 0) {
        UnregisterClassW(placement_.name, placement_.instance);
    }
}

HWND Control::CreateControl(WNDPROC procedure, BOOL visible, HBRUSH background) {
    const ControlPlacement& p = placement_;
    // If a window has both class name and title equal to this control's name, the control already
    // exists. That window is brought to the front and none is returned, before any class is
    // registered.
    HWND existing = FindWindowW(p.name, p.name);
    if (existing != nullptr) {
        SetForegroundWindow(existing);
        return nullptr;
    }
    WNDCLASSW cls = {};
    cls.style = 0;
    cls.lpfnWndProc = procedure;
    cls.hInstance = p.instance;
    cls.hbrBackground = background;
    cls.lpszClassName = p.name;
    classAtom_ = RegisterClassW(&cls);
    if (classAtom_ == 0) {
        ReportRegisterFailure(p.name);
        return nullptr;
    }
    HWND window = CreateWindowExW(0, p.name, p.name, p.style, p.x, p.y, p.width, p.height, p.parent,
                                  nullptr, p.instance, nullptr);
    // Either failure undoes the registration. The atom is reset so the destructor does not
    // unregister a class that is already gone.
    if (window == nullptr || g_windowRegistry.Add(window, this) < 0) {
        if (window != nullptr) {
            DestroyWindow(window);
        }
        UnregisterClassW(p.name, p.instance);
        classAtom_ = 0;
        return nullptr;
    }
    window_ = window;
    ShowWindow(window, visible ? SW_SHOWNORMAL : SW_HIDE);
    return window;
}

LRESULT Control::DefaultMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL quietKillFocus) {
    switch (message) {
        case WM_CREATE:
        case WM_DESTROY:
            return 0;
        case WM_KILLFOCUS:
            if (quietKillFocus) {
                return 0;
            }
            break;
        case WM_CLOSE:
            DestroyWindow(window_);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void Control::Place(int x, int y, int width, int height) {
    placement_.x = x;
    placement_.y = y;
    placement_.width = width;
    placement_.height = height;
}

Control* Control::Find(HWND window) {
    return g_windowRegistry.Find(window);
}
