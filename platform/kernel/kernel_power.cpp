// Power off and reboot.
#include "kernel/kernel.h"
#include "kernel/machine.h"

namespace device {

void Kernel::RequestReboot() {
    if (rebooting_ || shuttingDown_) {
        return;
    }
    BootKind kind = cleanRebootFlag_ ? BootKind::Clean : BootKind::Warm;
    cleanRebootFlag_ = false;
    rebooting_ = true;
    Log(kind == BootKind::Clean ? "reboot: clean" : "reboot: warm");
    // A previous worker has cleared rebooting_ and takes the lock no more.
    if (rebootWorker_.joinable()) {
        rebootWorker_.join();
    }
    rebootWorker_ = std::thread([this, kind] { Reboot(kind); });
}

void Kernel::Reboot(BootKind kind) {
    EndAllProcesses();
    ReapFinishedThreads();
    machine_.Boot(kind);
    std::lock_guard lock(mutex_);
    rebooting_ = false;
    hostCv_.notify_all();
}

void Kernel::SwitchOff() {
    if (!poweredOn_ || rebooting_) {
        return;
    }
    poweredOn_ = false;
    switchedOffAt_ = clock_.LocalNow();
    clock_.Suspend();
    Log("power: off");
}

void Kernel::PowerOff(std::unique_lock<std::mutex>& lock) {
    SwitchOff();
    Wait(lock, [this] { return poweredOn_; });
}

bool Kernel::PowerOn() {
    {
        std::lock_guard lock(mutex_);
        if (poweredOn_) {
            return false;
        }
        poweredOn_ = true;
        clock_.Resume();
        Log("power: on");
        NotifyAll();
    }
    timekeeperCv_.notify_all();
    machine_.SwitchedOn();
    return true;
}

}  // namespace device
