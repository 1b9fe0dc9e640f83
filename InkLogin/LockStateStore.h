// The lock state of a timed lock in the product key: written when the lock
// begins, read back for the end time, deleted when the lock ends.
#pragma once

#include "InkLogin/LockTime.h"

// Writes the eight values for a lock that began at `start` and lasts `minutes`.
// Nothing is written when the product key cannot be opened.
void WriteLockState(const LockEnd& start, LONG minutes);

// Reads back the start and the duration into `start` and `*minutes`; each
// value that is missing leaves its field as it was.
void ReadLockState(LockEnd* start, DWORD* minutes);

// Deletes the eight values; missing ones are ignored.
void DeleteLockState();
