// How an API call of the window system runs: on the calling thread's machine,
// with `failure` as the result on a thread of no device.
#pragma once

#include "gwes/gwes.h"

namespace device {

template <typename Result, typename Body>
Result WindowCall(Result failure, Body&& body) {
    WindowSystem* system = CurrentWindowSystem();
    if (system == nullptr) {
        return failure;
    }
    return body(*system);
}

}  // namespace device
