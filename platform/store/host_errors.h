// Host errno values as the device's error codes, and back.
#pragma once

#include "windef.h"

namespace device {

DWORD ErrorFromErrno(int error);
int ErrnoFromError(DWORD error);

}  // namespace device
