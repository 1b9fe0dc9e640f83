// One emulated device living in a host state folder: the composition root.
// On the core (kernel, event log, status figures, password store, registry,
// object store) it builds the screen and its drawing side, the window system
// and the shell, and attaches them as the core's parts.
#pragma once

#include <filesystem>
#include <memory>

#include "kernel/machine_core.h"
#include "shell/shell.h"

namespace device {

class Gdi;
class Gwes;

class Machine : public MachineCore {
  public:
    // Opens the device in `stateFolder`, creating the factory image where
    // parts of it are missing. Every change to the folder goes through
    // `files`. Opening is a boot: temporaries a crash left go, and an install
    // or removal a crash cut short is finished or undone.
    Machine(std::filesystem::path stateFolder, ClockMode clock, HostFiles& files = SystemFiles());
    // Ends every process first.
    ~Machine() override;

    // The drawing side: the screen and its objects. Every device thread draws
    // on it.
    Gdi& gdi() { return *gdi_; }
    // The window system.
    Gwes& gwes() { return *gwes_; }
    // The shell's state. Guarded by the kernel lock.
    Shell& shell() { return shell_; }

  protected:
    void ResetToFactory() override;
    void RecoverAtBoot() override;

  private:
    Shell shell_;
    // Outlives the window system, whose windows hold its device contexts.
    std::unique_ptr<Gdi> gdi_;
    std::unique_ptr<Gwes> gwes_;
};

}  // namespace device
