// Power off and reboot.
#include "kernel/kernel.h"
#include "kernel/machine_core.h"

namespace device {

void Kernel::RequestReboot() {
    // A second request while one is running, or during shutdown, is ignored.
    if (rebooting_ || shuttingDown_) {
        return;
    }
    BootKind kind = power_.TakeCleanRebootFlag() ? BootKind::Clean : BootKind::Warm;
    rebooting_ = true;
    Log(kind == BootKind::Clean ? "reboot: clean" : "reboot: warm");
    // A previous worker has cleared rebooting_ and takes the lock no more.
    if (rebootWorker_.joinable()) {
        rebootWorker_.join();
    }
    // The work runs on its own thread: every process ends, their host threads are reaped and the
    // machine boots, then rebooting_ is cleared under the lock.
    rebootWorker_ = std::thread([this, kind] { Reboot(kind); });
}

void Kernel::Reboot(BootKind kind) {
    EndAllProcesses();
    ReapFinishedThreads();
    machine_.Boot(kind);
    std::lock_guard lock(mutex_);
    rebooting_ = false;
    activity_.TellHost();
}

void Kernel::SwitchOff() {
    // Nothing happens during a reboot or when the power state refuses to switch off.
    if (rebooting_ || !power_.SwitchOff(clock_.LocalNow())) {
        return;
    }
    clock_.Suspend();
    Log("power: off");
}

void Kernel::PowerOff(std::unique_lock<std::mutex>& lock) {
    SwitchOff();
    // Blocks the calling thread until the device is switched on again.
    Wait(lock, [this] { return power_.On(); });
}

bool Kernel::PowerOn() {
    {
        std::lock_guard lock(mutex_);
        if (!power_.SwitchOn()) {
            return false;
        }
        clock_.Resume();
        Log("power: on");
        NotifyAll();
    }
    // Outside the lock: the timekeeper is woken and the power-on listeners run without the kernel
    // lock held.
    timekeeperCv_.notify_all();
    machine_.SwitchedOn();
    return true;
}

}  // namespace device
