// The device password in the API.
#include <string_view>

#include "kernel/current.h"
#include "kernel/machine_core.h"
#include "winbase.h"

using device::EnterKernel;
using device::ThreadContext;

namespace {

// Null text is treated as the empty password, so every entry point passes a valid view.
std::u16string_view PasswordText(LPCWSTR text) {
    return text ? std::u16string_view(text) : u"";
}

// Shared failure path for Set and SetActive: it sets ERROR_INVALID_PASSWORD and yields FALSE.
BOOL Refused() {
    SetLastError(ERROR_INVALID_PASSWORD);
    return FALSE;
}

}  // namespace

extern "C" {

BOOL WINAPI CheckPassword(LPWSTR lpszPassword) {
    const ThreadContext* context = EnterKernel();
    if (!context) {
        return FALSE;
    }
    std::lock_guard lock(context->machine->kernel().Mutex());
    // Unlike the setters, a failed check returns FALSE without touching the last error.
    return context->machine->passwords().Check(PasswordText(lpszPassword)) ? TRUE : FALSE;
}

BOOL WINAPI SetPassword(LPWSTR lpszOldpassword, LPWSTR lspzNewPassword) {
    const ThreadContext* context = EnterKernel();
    if (!context) {
        return FALSE;
    }
    std::lock_guard lock(context->machine->kernel().Mutex());
    // The old password goes along with the new one. When passwords() refuses the change, the
    // caller gets ERROR_INVALID_PASSWORD.
    if (!context->machine->passwords().Set(PasswordText(lpszOldpassword),
                                           PasswordText(lspzNewPassword))) {
        return Refused();
    }
    return TRUE;
}

BOOL WINAPI SetPasswordActive(BOOL bActive, LPWSTR lpszPassword) {
    const ThreadContext* context = EnterKernel();
    if (!context) {
        return FALSE;
    }
    std::lock_guard lock(context->machine->kernel().Mutex());
    // Any nonzero BOOL turns activation on, and the given password travels with the request.
    if (!context->machine->passwords().SetActive(bActive != FALSE, PasswordText(lpszPassword))) {
        return Refused();
    }
    return TRUE;
}

BOOL WINAPI GetPasswordActive(void) {
    const ThreadContext* context = EnterKernel();
    if (!context) {
        return FALSE;
    }
    std::lock_guard lock(context->machine->kernel().Mutex());
    return context->machine->passwords().Active() ? TRUE : FALSE;
}

}  // extern "C"
