#include <mutex>

#include "kernel/current.h"
#include "kernel/kernel.h"
#include "kernel/machine_core.h"
#include "kernel/module.h"
#include "resources/resource_lookup.h"

namespace device {

// The table is found in the module's own dlopen handle, so a module sees only
// its own table, never one of the libraries it links.
ModuleResources ResourcesOf(HINSTANCE module) {
    const ThreadContext* context = EnterKernel();
    if (context == nullptr || module == nullptr) {
        return {};
    }
    Kernel& kernel = context->machine->kernel();
    std::shared_ptr<Module> found;
    {
        std::lock_guard lock(kernel.Mutex());
        found = kernel.FindModule(module);
    }
    if (found == nullptr) {
        return {};
    }
    return ModuleResources(static_cast<const ResourceTable*>(found->Symbol(kResourceTableSymbol)));
}

}  // namespace device
