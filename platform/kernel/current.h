// Which device, process and thread the calling host thread belongs to. The
// kernel binds every device thread when it starts (and a guest when it
// joins); other host threads belong to no device.
#pragma once

#include <memory>

namespace device {

class MachineCore;
struct Process;
struct Thread;

struct ThreadContext {
    MachineCore* machine = nullptr;
    std::shared_ptr<Process> process;
    std::shared_ptr<Thread> thread;
};

// Null on a thread of no device.
MachineCore* CurrentMachine();
Process* CurrentProcess();
Thread* CurrentThread();

// Every API function starts here: null on a thread of no device (the
// function then fails with its failure value); throws ThreadExit when the
// calling thread has been asked to end.
const ThreadContext* EnterKernel();

// Binds the calling host thread for its lifetime; restores the previous
// binding on destruction.
class ContextBinding {
  public:
    explicit ContextBinding(ThreadContext context);
    ContextBinding(const ContextBinding&) = delete;
    ContextBinding& operator=(const ContextBinding&) = delete;
    ~ContextBinding();

  private:
    ThreadContext context_;
    ThreadContext* previous_;
};

}  // namespace device
