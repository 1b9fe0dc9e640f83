// Thrown inside a device thread to end it: by ExitThread, and by any kernel
// call of a thread that was asked to end (TerminateThread, the end of its
// process, a reboot). The thread's start routine catches it; code of the
// device between an API entry and the thread's start must therefore be
// exception-safe. Programs never see it unless they catch everything.
#pragma once

#include "windef.h"

namespace device {

struct ThreadExit {
    DWORD exit_code = 0;
};

}  // namespace device
