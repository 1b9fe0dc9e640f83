/*
 * A thread-local binding made by GdiBinding takes precedence; otherwise the calling thread's
 * machine supplies its Gdi part.
 */
#include "gdi/current_gdi.h"

#include "kernel/current.h"
#include "kernel/machine_core.h"

namespace device {
namespace {

thread_local Gdi* current_gdi = nullptr;

}  // namespace

Gdi* CurrentGdi() {
    if (current_gdi != nullptr) {
        return current_gdi;
    }
    MachineCore* machine = CurrentMachine();
    return machine != nullptr ? &machine->Part<Gdi>() : nullptr;
}

// Bindings nest, each saving the one it replaces, so they must end in reverse order.
GdiBinding::GdiBinding(Gdi& gdi) : previous_(current_gdi) {
    current_gdi = &gdi;
}

GdiBinding::~GdiBinding() {
    current_gdi = previous_;
}

}  // namespace device
