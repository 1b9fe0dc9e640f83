// The lock state of a timed lock in the product key: written when the lock
// begins, read back for the end time and at the login program's start,
// deleted when the lock ends. Beside it, the count of failed attempts.
#pragma once

#include "InkLogin/LockTime.h"

// Writes the eight values for a lock that began at `start` and lasts `minutes`.
// Nothing is written when the product key cannot be opened.
void WriteLockState(const LockEnd& start, LONG minutes);

// Reads back the start and the duration into `start` and `*minutes`; each
// value that is missing leaves its field as it was.
void ReadLockState(LockEnd* start, DWORD* minutes);

// Deletes the eight values and the minutes left; missing ones are ignored.
void DeleteLockState();

// The minutes of running time a timed lock has still to last.
void WriteLockMinutesLeft(DWORD minutes);

// Whether a timed lock is recorded (`isLock`, and its minutes left or its
// duration); `*minutes` is then the smaller of the two that are stored.
BOOL ReadRecordedLock(DWORD* minutes);

// The failed attempts since the last match or unlock: 0 when none are
// stored. Writing 0 deletes the value.
LONG ReadFailedAttempts();
void WriteFailedAttempts(LONG count);
