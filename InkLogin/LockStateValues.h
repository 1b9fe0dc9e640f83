// The lock state InkLogin keeps in the product key while a timed lock runs:
// eight REG_DWORD values, each stored with the number of data bytes below
// (the number's little-endian bytes). Readers widen whatever width is stored
// to 32 bits with zeros.
#pragma once

#include "windef.h"

struct LockStateValue {
    LPCWSTR name;
    DWORD bytes;
};

enum LockStateIndex {
    LS_IS_LOCK,
    LS_YEAR,
    LS_MONTH,
    LS_DAY,
    LS_HOUR,
    LS_MINUTE,
    LS_SECOND,
    LS_TIME
};

#define LOCK_STATE_VALUES 8

// In the order they are written and deleted.
inline const LockStateValue kLockStateValues[LOCK_STATE_VALUES] = {
    {u"isLock", 1}, {u"EX_YY", 2}, {u"EX_MM", 2}, {u"EX_DD", 2},
    {u"EX_HR", 2},  {u"EX_MN", 2}, {u"EX_SE", 2}, {u"LTIME", 4},
};

// Kept beside the lock state so that a restart does not undo a lockout: the
// failures since the last match or unlock, and the minutes of the device's
// running time a timed lock has still to last. Both REG_DWORD, 4 bytes.
#define LS_FAILED_ATTEMPTS u"failedAttempts"
#define LS_MINUTES_LEFT u"lockLeft"
