/*
 * Hands out ids from two separate counters, one for processes and one for threads, and keeps
 * shared records in maps keyed by id. A thread becomes live only once AddLive lists it both in its
 * process and here.
 */
#include "kernel/process_table.h"

#include <algorithm>

namespace device {

std::shared_ptr<Process> ProcessTable::NewProcess(std::u16string_view path, HINSTANCE instance) {
    auto process = std::make_shared<Process>();
    process->id = nextProcessId_++;
    process->path = path;
    process->instance = instance;
    processes_[process->id] = process;
    return process;
}

void ProcessTable::RemoveProcess(DWORD id) {
    // Only the process entry goes; its threads stay listed until RemoveLive.
    processes_.erase(id);
}

std::shared_ptr<Process> ProcessTable::FindProcess(DWORD id) const {
    auto found = processes_.find(id);
    return found == processes_.end() ? nullptr : found->second;
}

std::shared_ptr<Thread> ProcessTable::NewThread(const std::shared_ptr<Process>& process) {
    auto thread = std::make_shared<Thread>();
    thread->id = nextThreadId_++;
    thread->process = process;
    return thread;
}

void ProcessTable::AddLive(const std::shared_ptr<Thread>& thread) {
    thread->process->threads.push_back(thread);
    threads_[thread->id] = thread;
}

void ProcessTable::RemoveLive(const std::shared_ptr<Thread>& thread) {
    // Removes by pointer equality, so the record given to AddLive must be the one given here.
    std::erase(thread->process->threads, thread);
    threads_.erase(thread->id);
}

}  // namespace device
