/*
 * Provides the control protocol as free functions for code that keeps its own window handle and
 * class atom. CreateControlWindow registers the class, creates the window and enters it in the
 * window registry under an untyped object pointer. DestroyControlWindow undoes these steps through
 * the caller's handle and atom. DefaultControlMessage answers the shared messages for a given
 * window.
 */
#include "ControlWindow.h"

#include "WindowRegistry.h"

namespace {

// Sizes the buffer as the name length plus the whole format with its terminator; replacing "%s" by
// the name leaves two characters spare.
void ReportRegisterFailure(LPCWSTR name) {
    static const WCHAR kFormat[] = u"RegisterClass Failed: %s\n";
    const size_t size = wcslen(name) + sizeof(kFormat) / sizeof(WCHAR);
    WCHAR* text = new WCHAR[size];
    swprintf(text, size, kFormat, name);
    OutputDebugStringW(text);
    delete[] text;
}

}  // namespace

HWND CreateControlWindow(const ControlPlacement& placement, WNDPROC proc, HBRUSH background,
                         void* object, BOOL visible, ATOM* atom) {
    HWND existing = FindWindowW(placement.name, placement.name);
    if (existing != nullptr) {
        SetForegroundWindow(existing);
        return nullptr;
    }
    WNDCLASSW cls = {};
    cls.style = 0;
    cls.lpfnWndProc = proc;
    cls.hInstance = placement.instance;
    cls.hbrBackground = background;
    cls.lpszClassName = placement.name;
    *atom = RegisterClassW(&cls);
    if (*atom == 0) {
        ReportRegisterFailure(placement.name);
        return nullptr;
    }
    HWND window = CreateWindowExW(0, placement.name, placement.name, placement.style, placement.x,
                                  placement.y, placement.width, placement.height, placement.parent,
                                  nullptr, placement.instance, nullptr);
    // On either failure the class is unregistered and *atom is zeroed, so a later
    // DestroyControlWindow with this atom unregisters nothing.
    if (window == nullptr || g_windowRegistry.Add(window, object) < 0) {
        if (window != nullptr) {
            DestroyWindow(window);
        }
        UnregisterClassW(placement.name, placement.instance);
        *atom = 0;
        return nullptr;
    }
    ShowWindow(window, visible ? SW_SHOWNORMAL : SW_HIDE);
    return window;
}

// Both values are read before they are reset to 0, so a second call with the same handle and atom
// finds both 0 and does nothing.
void DestroyControlWindow(HWND* window, ATOM* atom, LPCWSTR name, HINSTANCE instance) {
    if (*window != nullptr) {
        DestroyWindow(*window);
    }
    if (*atom != 0) {
        UnregisterClassW(name, instance);
    }
    if (*window != nullptr) {
        g_windowRegistry.Remove(*window);
    }
    *window = nullptr;
    *atom = 0;
}

LRESULT DefaultControlMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              BOOL quietKillFocus) {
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
            DestroyWindow(window);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
