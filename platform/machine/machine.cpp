#include "machine/machine.h"

#include <mutex>

#include "gdi/gdi.h"
#include "gwes/gwes.h"
#include "shell/desktop.h"
#include "shell/shell_session.h"
#include "shell/install/install_journal.h"
#include "shell/install/package_record.h"

namespace device {

Machine::Machine(std::filesystem::path stateFolder, ClockMode clock, HostFiles& files)
    : MachineCore(std::move(stateFolder), clock, files) {
    Gdi::Options drawing;
    drawing.readFile =
        [this](std::u16string_view path) -> std::optional<std::vector<unsigned char>> {
        std::optional<std::filesystem::path> host = ResolveFile(path);
        return host ? ReadHostFile(*host) : std::nullopt;
    };
    gdi_ = std::make_unique<Gdi>(std::move(drawing));
    gwes_ = std::make_unique<Gwes>(*this);
    Attach(*gdi_);
    Attach(*gwes_);
    Attach(shell_);
    Desktop::Install(*this);
    kernel().SetModuleDigests(
        [this](std::u16string_view path) { return RecordedDigest(*this, path); });
    RecoverAtBoot();
    KeepAskingAfterHiveLoss();
    bool locked = false;
    {
        std::lock_guard lock(kernel().Mutex());
        locked = powerOnLock().Locked();
    }
    if (locked) {
        // A device closed while it asked for its password (or could not
        // verify it) asks again however it is opened.
        ShellSession::Request(*this, ShellRequest::Reopened);
    }
}

Machine::~Machine() {
    // The window system outlives the kernel: ending threads tell it they
    // are gone.
    EndProcesses();
}

void Machine::ResetToFactory() {
    MachineCore::ResetToFactory();
    DropUnfinishedPackages(*this);
}

void Machine::RecoverAtBoot() {
    MachineCore::RecoverAtBoot();
    FinishUnfinishedPackages(*this);
}

}  // namespace device
