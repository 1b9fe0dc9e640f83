// Which process heap a module's allocation on the calling thread comes from.
// A module's code runs on its own process's threads, with one exception: its
// static initialisers and destructors run in dlopen and dlclose, on whichever
// thread loads or unloads the copy (the starting process's parent, the host,
// a thread that held the module last). The loader therefore puts the module's
// heap in place around those calls (HeapScope).
#pragma once

namespace device {

class ProcessHeap;

// The heap a HeapScope put in place on this thread, else the heap of the
// calling thread's process; null on a thread of no process, or of a process
// that has ended, whose modules are then served by the host.
ProcessHeap* CurrentHeap();

// Puts `heap` in place for the calling thread for its lifetime (null leaves
// the current one); restores the previous one on destruction.
class HeapScope {
  public:
    explicit HeapScope(ProcessHeap* heap);
    HeapScope(const HeapScope&) = delete;
    HeapScope& operator=(const HeapScope&) = delete;
    ~HeapScope();

  private:
    ProcessHeap* previous_;
};

}  // namespace device
