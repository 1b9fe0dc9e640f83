// The window system's host on a real machine: the kernel's lock, threads,
// clock and wait primitive, and the machine's event log. Threads and
// processes that use the window system get a slot whose end tells the window
// system they are gone.
#pragma once

#include "gwes/gwes_host.h"

namespace device {

class Kernel;
class MachineCore;
class WindowSystem;

class KernelGwesHost : public GwesHost {
  public:
    // The machine's kernel must exist already; it is kept, because ending
    // threads reach the host while the machine tears the kernel down.
    explicit KernelGwesHost(MachineCore& machine);
    // The window system told of ended threads and processes.
    void Attach(WindowSystem& system) { system_ = &system; }

    std::mutex& TableLock() override;
    ThreadId CurrentThread() const override;
    ProcessId CurrentProcess() const override;
    uint32_t Now() const override;
    bool Wait(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready,
              std::optional<uint32_t> deadline) override;
    void WakeWaiters() override;
    void LogEvent(const std::string& kind, const std::u16string& detail) override;
    void Track(ThreadId thread, ProcessId process) override;

  private:
    MachineCore& machine_;
    Kernel& kernel_;
    WindowSystem* system_ = nullptr;
};

}  // namespace device
