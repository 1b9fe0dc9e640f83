// The drawing side of the device the calling thread belongs to: the
// machine's, unless the thread bound a Gdi of its own with GdiBinding (the
// drawing tests, which run on no device).
#pragma once

#include "gdi/gdi.h"

namespace device {

// nullptr on a thread that belongs to no device and bound none: API calls
// then fail.
Gdi* CurrentGdi();

// Binds `gdi` to the calling thread for the binding's lifetime, restoring the
// previous binding afterwards.
class GdiBinding {
  public:
    explicit GdiBinding(Gdi& gdi);
    ~GdiBinding();
    GdiBinding(const GdiBinding&) = delete;
    GdiBinding& operator=(const GdiBinding&) = delete;

  private:
    Gdi* previous_;
};

}  // namespace device
