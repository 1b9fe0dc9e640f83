#include "gdi/current_gdi.h"

#include "kernel/current.h"
#include "kernel/machine.h"

namespace device {
namespace {

thread_local Gdi* current = nullptr;

}  // namespace

Gdi* CurrentGdi() {
    if (current != nullptr) {
        return current;
    }
    Machine* machine = CurrentMachine();
    return machine != nullptr ? &machine->gdi() : nullptr;
}

GdiBinding::GdiBinding(Gdi& gdi) : previous_(current) {
    current = &gdi;
}

GdiBinding::~GdiBinding() {
    current = previous_;
}

}  // namespace device
