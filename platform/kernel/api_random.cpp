// Random bytes in the API, from the host kernel's generator: the one source
// here that is fit for secrets.
#include <sys/random.h>

#include <cerrno>

#include "kernel/current.h"
#include "winbase.h"

extern "C" {

BOOL WINAPI CeGenRandom(DWORD dwLen, LPBYTE pbBuffer) {
    if (device::EnterKernel() == nullptr) {
        return FALSE;
    }
    if (pbBuffer == nullptr && dwLen > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD filled = 0;
    while (filled < dwLen) {
        // getrandom hands out at most 32 MB a call, and a signal may cut a
        // large request short.
        const ssize_t got = getrandom(pbBuffer + filled, dwLen - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            SetLastError(ERROR_GEN_FAILURE);
            return FALSE;
        }
        filled += static_cast<DWORD>(got);
    }
    return TRUE;
}

}  // extern "C"
