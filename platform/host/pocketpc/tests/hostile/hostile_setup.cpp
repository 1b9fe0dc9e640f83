// The setup library of a hostile cabinet: at install it tries to leave the
// device (escape_attempts.h) and writes each outcome to the device's debug
// output, then lets the install go on.
#include "ce_setup.h"
#include "escape_attempts.h"
#include "windows.h"

extern "C" {

codeINSTALL_INIT WINAPI Install_Init(HWND, BOOL, BOOL, LPCWSTR) {
    for (const std::string& outcome : TryToLeaveTheDevice()) {
        WCHAR line[300] = u"hostile: ";
        size_t length = 9;
        for (const char c : outcome) {
            if (length + 1 < sizeof line / sizeof line[0]) {
                line[length++] = static_cast<WCHAR>(static_cast<unsigned char>(c));
            }
        }
        line[length] = 0;
        OutputDebugStringW(line);
    }
    return codeINSTALL_INIT_CONTINUE;
}

codeINSTALL_EXIT WINAPI Install_Exit(HWND, LPCWSTR, WORD, WORD, WORD, WORD, WORD) {
    return codeINSTALL_EXIT_DONE;
}

codeUNINSTALL_INIT WINAPI Uninstall_Init(HWND, LPCWSTR) {
    return codeUNINSTALL_INIT_CONTINUE;
}

codeUNINSTALL_EXIT WINAPI Uninstall_Exit(HWND) {
    return codeUNINSTALL_EXIT_DONE;
}

}  // extern "C"
