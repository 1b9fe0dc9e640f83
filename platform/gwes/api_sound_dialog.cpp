// The API of sounds, message boxes, dialogs and accelerator tables.
#include <filesystem>

#include "gwes/window_call.h"
#include "kernel/current.h"
#include "kernel/machine_core.h"

using device::WindowCall;
using device::WindowSystem;

namespace {

// A null text becomes an empty view, so MessageBox always gets a string.
std::u16string_view TextOrEmpty(LPCWSTR text) {
    return text == nullptr ? u"" : text;
}

// Whether the device file a sound names is there to be played.
bool SoundFileExists(std::u16string_view path) {
    // Without a current machine no file can be resolved, so an SND_FILENAME sound fails.
    device::MachineCore* machine = device::CurrentMachine();
    if (machine == nullptr) {
        return false;
    }
    std::optional<std::filesystem::path> file = machine->ResolveFile(path);
    // The error_code overload makes a failing check give false instead of throwing.
    std::error_code error;
    return file && std::filesystem::is_regular_file(*file, error);
}

}  // namespace

extern "C" {

BOOL WINAPI MessageBeep(UINT uType) {
    return WindowCall(FALSE, [&](WindowSystem& s) {
        // uType is passed on unchanged; the result is TRUE whenever the lambda runs.
        s.Beep(uType);
        return TRUE;
    });
}

BOOL WINAPI sndPlaySoundW(LPCWSTR lpszSoundName, UINT fuSound) {
    if (lpszSoundName == nullptr) {
        // Stops what plays; nothing plays for longer than its call here.
        return TRUE;
    }
    return WindowCall(FALSE, [&](WindowSystem& s) {
        // Only with SND_FILENAME is the file checked first. A missing file gives FALSE without
        // playing, and any other name goes straight to PlaySound.
        if ((fuSound & SND_FILENAME) != 0 && !SoundFileExists(lpszSoundName)) {
            return FALSE;
        }
        s.PlaySound(lpszSoundName, fuSound);
        return TRUE;
    });
}

int WINAPI MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
    return WindowCall(0, [&](WindowSystem& s) {
        // A null caption is shown as Error.
        return s.MessageBox(hWnd, TextOrEmpty(lpText), lpCaption == nullptr ? u"Error" : lpCaption,
                            uType);
    });
}

INT_PTR WINAPI DialogBoxIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate,
                                       HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    return WindowCall(INT_PTR{-1}, [&](WindowSystem& s) {
        return s.DialogBox(hInstance, lpTemplate, hWndParent, lpDialogFunc, dwInitParam);
    });
}

BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult) {
    return WindowCall(FALSE, [&](WindowSystem& s) { return s.EndDialog(hDlg, nResult); });
}

LRESULT WINAPI DefDlgProcW(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    return WindowCall(LRESULT{0},
                      [&](WindowSystem& s) { return s.DefDialogProc(hDlg, msg, wParam, lParam); });
}

HACCEL WINAPI LoadAcceleratorsW(HINSTANCE hInstance, LPCWSTR lpTableName) {
    return WindowCall(HACCEL{},
                      [&](WindowSystem& s) { return s.LoadAccelerators(hInstance, lpTableName); });
}

int WINAPI TranslateAcceleratorW(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg) {
    // A null message or table gives 0 before the window system is reached, so *lpMsg is read only
    // when it is set.
    if (lpMsg == nullptr || hAccTable == nullptr) {
        return 0;
    }
    return WindowCall(0, [&](WindowSystem& s) {
        // A translated message gives 1, otherwise 0.
        return s.TranslateAccelerator(hWnd, hAccTable, *lpMsg) ? 1 : 0;
    });
}

}  // extern "C"
