/*
 * Reaches the window system of the calling thread's machine through the kernel's thread context;
 * the result is nullptr when there is no context or no machine.
 */
#include "gwes/gwes.h"
#include "kernel/current.h"
#include "kernel/machine_core.h"

namespace device {

WindowSystem* CurrentWindowSystem() {
    const ThreadContext* context = EnterKernel();
    if (context == nullptr || context->machine == nullptr) {
        return nullptr;
    }
    return &context->machine->Part<Gwes>().windows();
}

}  // namespace device
