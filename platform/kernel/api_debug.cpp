// Debug output and the per-thread last error in the API.
#include <string>

#include "base/utf.h"
#include "kernel/current.h"
#include "kernel/machine_core.h"
#include "winbase.h"

namespace {

// The platform's per-thread error value.
thread_local DWORD last_error = ERROR_SUCCESS;

}  // namespace

extern "C" {

DWORD WINAPI GetLastError(void) {
    return last_error;
}

void WINAPI SetLastError(DWORD dwErrCode) {
    last_error = dwErrCode;
}

// One log line per call, without the trailing line break.
void WINAPI OutputDebugStringW(LPCWSTR lpOutputString) {
    const device::ThreadContext* context = device::EnterKernel();
    if (!context || !lpOutputString) {
        return;
    }
    std::string text = device::ToUtf8(lpOutputString);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    context->machine->Log("debug: " + text);
}

}  // extern "C"
