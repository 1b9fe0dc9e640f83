// The machine behind a Device, for the device's own unit tests
// (platform/<subsystem>/tests), which look at one subsystem's insides on a
// whole device. Front ends and the product's tests use Device alone: what
// they need of the device is a call of Device.
#pragma once

#include "host/device.h"

namespace device {

inline Machine& MachineOf(Device& device) {
    return device.machine_;
}

}  // namespace device
