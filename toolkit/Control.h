// The base of every control and compound control: its place, its window and
// its window class. Each control has a window class of its own, named after
// it, with the same name as title, and one static window procedure,
// `Control::WindowProc<T>`, that finds the control and hands it the message.
#pragma once

#include "windows.h"

struct ControlPlacement {
    LPCWSTR name;  // class name and title; must outlive the control
    DWORD style;
    int x, y, width, height;
    HWND parent;
    HINSTANCE instance;
};

class Control {
  public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    HWND Window() const { return window_; }

  protected:
    explicit Control(const ControlPlacement& placement);
    // Leaves the window registry first, so that what destroying the window
    // sends goes to the default procedure and never to a control whose
    // derived part is gone; then destroys the window and unregisters the
    // class, each only when Create made it.
    virtual ~Control();

    // Brings an existing top-level window of the same name forward and gives
    // none; otherwise registers the class (on failure the debug text
    // "RegisterClass Failed: <name>" and none), creates the window at the
    // control's place, enters it in the registry and shows or hides it.
    HWND CreateControl(WNDPROC procedure, BOOL visible, HBRUSH background = nullptr);

    // The window procedure of control class T: messages for a window that
    // has no control (while it is being created or destroyed) get the
    // default procedure; the others go to T::HandleMessage, which T makes
    // reachable with `friend class Control`.
    template <class T>
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        Control* control = Find(window);
        if (control == nullptr) {
            return DefWindowProcW(window, message, wParam, lParam);
        }
        return static_cast<T*>(control)->HandleMessage(message, wParam, lParam);
    }

    // What every control's handler shares: WM_CREATE, WM_DESTROY and
    // WM_KILLFOCUS (when `quietKillFocus`) answer 0, WM_CLOSE destroys the
    // window, anything else goes to the default procedure.
    LRESULT DefaultMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL quietKillFocus);

    // Before Create only: the place the window will take.
    void Place(int x, int y, int width, int height);

    LPCWSTR Name() const { return placement_.name; }
    HWND Parent() const { return placement_.parent; }
    HINSTANCE Instance() const { return placement_.instance; }
    int X() const { return placement_.x; }
    int Y() const { return placement_.y; }
    int Width() const { return placement_.width; }
    int Height() const { return placement_.height; }

  private:
    static Control* Find(HWND window);

    ControlPlacement placement_;
    HWND window_;
    ATOM classAtom_;
};

// The pointer position of a pointer message, both halves unsigned.
inline int PointerX(LPARAM lParam) {
    return LOWORD(lParam);
}
inline int PointerY(LPARAM lParam) {
    return HIWORD(lParam);
}
