#include "gdi/process_objects.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_set>

#include "gdi/current_gdi.h"
#include "kernel/current.h"
#include "kernel/kernel.h"
#include "kernel/kernel_objects.h"
#include "kernel/machine_core.h"

namespace device {
namespace {

// Below this many handles the record is never checked for ones gone.
constexpr size_t kFirstPrune = 64;

// Hung on a process that made drawing objects. The kernel destroys it outside
// its lock when the process ends, after the process's other threads are
// gone; its objects go with it. An object still selected into a DC that
// outlives the process loses its handle but stays drawn with until the DC
// lets it go.
class DrawingObjects {
  public:
    ~DrawingObjects() {
        if (gdi_ == nullptr) {
            return;
        }
        std::lock_guard lock(gdi_->Mutex());
        for (const uintptr_t handle : handles_) {
            gdi_->Objects().Remove(reinterpret_cast<const void*>(handle));
        }
    }

    void Add(Gdi& gdi, const void* handle) {
        std::lock_guard lock(mutex_);
        gdi_ = &gdi;
        handles_.insert(reinterpret_cast<uintptr_t>(handle));
        if (handles_.size() >= pruneAt_) {
            Prune();
        }
    }

    void Remove(const void* handle) {
        std::lock_guard lock(mutex_);
        handles_.erase(reinterpret_cast<uintptr_t>(handle));
    }

    size_t Size() {
        std::lock_guard lock(mutex_);
        return handles_.size();
    }

  private:
    // Handles another process deleted (one it was handed) stay here until
    // looked for; doing so each time the record doubles keeps it to twice
    // what the process holds. Handles are never reused, so a gone one can
    // never name another process's object.
    void Prune() {
        {
            std::lock_guard lock(gdi_->Mutex());
            std::erase_if(handles_, [this](uintptr_t handle) {
                return gdi_->Objects().FindAny(reinterpret_cast<const void*>(handle)) == nullptr;
            });
        }
        pruneAt_ = std::max(kFirstPrune, 2 * handles_.size());
    }

    std::mutex mutex_;  // the process's threads make and delete objects at once
    Gdi* gdi_ = nullptr;
    std::unordered_set<uintptr_t> handles_;
    size_t pruneAt_ = kFirstPrune;
};

// The calling thread's process and the machine's drawing side, when the
// thread belongs to a device and draws on it (not on a Gdi of its own).
struct Caller {
    MachineCore* machine = nullptr;
    Process* process = nullptr;
};

Caller FindCaller() {
    MachineCore* machine = CurrentMachine();
    Process* process = CurrentProcess();
    if (machine == nullptr || process == nullptr || CurrentGdi() != &machine->Part<Gdi>()) {
        return {};
    }
    return {machine, process};
}

// The record stays valid after the kernel lock is let go: only the end of
// the caller's own process destroys it, and that waits for the caller.
DrawingObjects* FindRecord(const Caller& caller) {
    std::lock_guard lock(caller.machine->kernel().Mutex());
    return caller.process->slots.Find<DrawingObjects>();
}

}  // namespace

void RecordForCaller(const void* handle) {
    const Caller caller = FindCaller();
    if (handle == nullptr || caller.machine == nullptr) {
        return;
    }
    DrawingObjects* record = nullptr;
    {
        std::lock_guard lock(caller.machine->kernel().Mutex());
        // Past this the kernel has taken (or is taking) the process's slots;
        // a record made now would outlive the end that deletes the objects.
        if (caller.process->ending) {
            return;
        }
        record = &caller.process->slots.Get<DrawingObjects>();
    }
    record->Add(caller.machine->Part<Gdi>(), handle);
}

void DeletedByCaller(const void* handle) {
    const Caller caller = FindCaller();
    if (handle == nullptr || caller.machine == nullptr) {
        return;
    }
    if (DrawingObjects* record = FindRecord(caller)) {
        record->Remove(handle);
    }
}

size_t RecordedForCaller() {
    const Caller caller = FindCaller();
    if (caller.machine == nullptr) {
        return 0;
    }
    DrawingObjects* record = FindRecord(caller);
    return record != nullptr ? record->Size() : 0;
}

}  // namespace device
