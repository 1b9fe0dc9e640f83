// Which process a drawing object belongs to. What a device thread makes
// through the API (pens, brushes, fonts, bitmaps, icons, DCs) is recorded as
// its process's and deleted when the process ends, however it ends; what it
// deletes itself leaves the record. Stock objects and what the window system
// and the shell make outside the API are never recorded, so never taken.
#pragma once

#include <cstddef>

namespace device {

// Records `handle`, just made by the calling thread, as its process's. No-op
// for a null handle, on a thread of no device, in a process already ending.
void RecordForCaller(const void* handle);

template <typename Handle>
Handle OwnedByCaller(Handle handle) {
    RecordForCaller(handle);
    return handle;
}

// The calling thread deleted `handle`: it leaves its process's record.
void DeletedByCaller(const void* handle);

// How many handles the calling thread's process has on record (0 on a thread
// of no device).
size_t RecordedForCaller();

}  // namespace device
