/*
 * Picks the heap for a module's allocations: a thread-local override set by HeapScope wins, else
 * the current process's heap. Each HeapScope saves the override it replaced, so scopes nest.
 */
#include "kernel/current_heap.h"

#include "kernel/current.h"
#include "kernel/kernel_objects.h"

namespace device {

namespace {

thread_local ProcessHeap* loaderHeap = nullptr;

}  // namespace

ProcessHeap* CurrentHeap() {
    if (loaderHeap) {
        return loaderHeap;
    }
    const Process* process = CurrentProcess();
    return process ? process->heap.get() : nullptr;
}

HeapScope::HeapScope(ProcessHeap* heap) : previous_(loaderHeap) {
    if (heap) {
        loaderHeap = heap;
    }
}

HeapScope::~HeapScope() {
    loaderHeap = previous_;
}

}  // namespace device
