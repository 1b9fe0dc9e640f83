// SdlFrontEnd where the device is built without SDL2: scripts still run.

#include "sdl_front_end.h"

namespace pocketpc {

std::function<void(std::string_view)> SdlFrontEnd::SoundPlayer() {
    return {};
}

std::string SdlFrontEnd::KeyHelp() {
    return {};
}

int SdlFrontEnd::Run(InteractiveDevice&, const WindowOptions&, std::ostream& err) {
    err << "pocketpc: built without SDL2, so there is no window; --script still works\n";
    return 1;
}

}  // namespace pocketpc
