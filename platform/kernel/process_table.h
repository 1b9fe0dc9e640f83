// The kernel's processes and its live threads, with the ids it gives them.
//
// Owns: the process records by id, the live thread records by id (a thread
// leaves when it has finished; a process when it has ended) and the id
// counters. Starting and ending them is the kernel's; this is the register.
// Lock: the kernel lock, held by the caller for every call.
#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "kernel/kernel_objects.h"

namespace device {

class ProcessTable {
  public:
    using ProcessMap = std::map<DWORD, std::shared_ptr<Process>>;
    using ThreadMap = std::map<DWORD, std::shared_ptr<Thread>>;

    // A new process named `path` (a device path) whose instance handle is
    // `instance`, registered under a fresh id.
    std::shared_ptr<Process> NewProcess(std::u16string_view path, HINSTANCE instance);
    void RemoveProcess(DWORD id);
    std::shared_ptr<Process> FindProcess(DWORD id) const;
    const ProcessMap& Processes() const { return processes_; }

    // A thread record of `process` with a fresh id; not live until AddLive.
    std::shared_ptr<Thread> NewThread(const std::shared_ptr<Process>& process);
    // The thread is running: listed in its process and here.
    void AddLive(const std::shared_ptr<Thread>& thread);
    // The thread has finished: it leaves its process and this table.
    void RemoveLive(const std::shared_ptr<Thread>& thread);
    const ThreadMap& LiveThreads() const { return threads_; }

  private:
    ProcessMap processes_;
    ThreadMap threads_;
    DWORD nextProcessId_ = 0x42;
    DWORD nextThreadId_ = 0x1042;
};

}  // namespace device
