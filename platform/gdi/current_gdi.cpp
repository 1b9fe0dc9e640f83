#include "gdi/current_gdi.h"

namespace device {
namespace {

thread_local Gdi* current = nullptr;

}  // namespace

Gdi* CurrentGdi() {
    return current;
}

GdiBinding::GdiBinding(Gdi& gdi) : previous_(current) {
    current = &gdi;
}

GdiBinding::~GdiBinding() {
    current = previous_;
}

}  // namespace device
