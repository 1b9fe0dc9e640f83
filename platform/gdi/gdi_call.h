// How an API call of the drawing interface runs: on the calling thread's
// device, under its lock, with `failure` as the result when the thread
// belongs to no device or a handle is not what the call needs.
#pragma once

#include <mutex>

#include "gdi/current_gdi.h"

namespace device {

template <typename Result, typename Body>
Result GdiCall(Result failure, Body&& body) {
    Gdi* gdi = CurrentGdi();
    if (gdi == nullptr)
        return failure;
    std::lock_guard lock(gdi->Mutex());
    return body(*gdi);
}

// As GdiCall, for calls on a device context: body(gdi, dc).
template <typename Result, typename Body>
Result DcCall(const void* hdc, Result failure, Body&& body) {
    return GdiCall(failure, [&](Gdi& gdi) -> Result {
        const auto dc = gdi.Objects().Find<DeviceContext>(hdc);
        return dc != nullptr ? body(gdi, *dc) : failure;
    });
}

}  // namespace device
