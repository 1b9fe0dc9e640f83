/*
 * Keeps the lock state, the minutes left and the failed-attempt count as values of the product
 * key. Each call opens the key, works on it and closes it again, and does nothing (or reads
 * nothing) when the key cannot be opened. Names and sizes come from kLockStateValues, so the
 * writer and the readers agree through that table and the LockStateIndex order.
 */
#include "InkLogin/LockStateStore.h"

#include "InkLogin/LockStateValues.h"
#include "settings/ProductKey.h"

void WriteLockState(const LockEnd& start, LONG minutes) {
    HKEY key = OpenProductKey();
    if (key == nullptr) {
        return;
    }
    // In LockStateIndex order, with isLock always 1; a negative `minutes` is kept as its bit
    // pattern.
    const DWORD numbers[LOCK_STATE_VALUES] = {
        1,          start.year,   start.month,  start.day,
        start.hour, start.minute, start.second, static_cast<DWORD>(minutes)};
    for (int i = 0; i < LOCK_STATE_VALUES; ++i) {
        // Only the first kLockStateValues[i].bytes of these little-endian bytes are stored: an
        // hour of 13 is stored as 0D 00, and isLock keeps just its single byte.
        const BYTE bytes[4] = {static_cast<BYTE>(numbers[i]), static_cast<BYTE>(numbers[i] >> 8),
                               static_cast<BYTE>(numbers[i] >> 16),
                               static_cast<BYTE>(numbers[i] >> 24)};
        RegSetValueExW(key, kLockStateValues[i].name, 0, REG_DWORD, bytes,
                       kLockStateValues[i].bytes);
    }
    RegCloseKey(key);
}

void ReadLockState(LockEnd* start, DWORD* minutes) {
    HKEY key = OpenProductKey();
    if (key == nullptr) {
        return;
    }
    WORD* fields[] = {&start->year, &start->month,  &start->day,
                      &start->hour, &start->minute, &start->second};
    // Index i runs from LS_YEAR (1) to LS_SECOND (6), so field i - 1 is the matching member:
    // LS_MONTH (2) lands on start->month.
    for (int i = LS_YEAR; i <= LS_SECOND; ++i) {
        LONG number = 0;
        if (ReadKeyNumber(key, kLockStateValues[i].name, &number)) {
            *fields[i - LS_YEAR] = static_cast<WORD>(number);
        }
    }
    LONG duration = 0;
    if (ReadKeyNumber(key, kLockStateValues[LS_TIME].name, &duration)) {
        *minutes = static_cast<DWORD>(duration);
    }
    RegCloseKey(key);
}

void DeleteLockState() {
    HKEY key = OpenProductKey();
    if (key == nullptr) {
        return;
    }
    for (const LockStateValue& value : kLockStateValues) {
        RegDeleteValueW(key, value.name);
    }
    RegDeleteValueW(key, LS_MINUTES_LEFT);
    RegCloseKey(key);
}

void WriteLockMinutesLeft(DWORD minutes) {
    HKEY key = OpenProductKey();
    if (key == nullptr) {
        return;
    }
    WriteKeyNumber(key, LS_MINUTES_LEFT, static_cast<LONG>(minutes));
    RegCloseKey(key);
}

BOOL ReadRecordedLock(DWORD* minutes) {
    HKEY key = OpenProductKey();
    if (key == nullptr) {
        return FALSE;
    }
    LONG isLock = 0;
    LONG duration = 0;
    LONG left = 0;
    const BOOL locked =
        ReadKeyNumber(key, kLockStateValues[LS_IS_LOCK].name, &isLock) && isLock != 0;
    const BOOL hasDuration = ReadKeyNumber(key, kLockStateValues[LS_TIME].name, &duration);
    const BOOL hasLeft = ReadKeyNumber(key, LS_MINUTES_LEFT, &left);
    RegCloseKey(key);
    // No lock is reported unless isLock holds a non-zero number and at least one of the two minute
    // counts is stored.
    if (!locked || (!hasDuration && !hasLeft)) {
        return FALSE;
    }
    // The minutes left count down from the duration: a larger number read
    // back is not trusted to lengthen the lock.
    DWORD shortest = 0xFFFFFFFFu;
    // With a duration of 30 and 12 left, the result is 12; with only one of them stored, the
    // result is that one.
    if (hasDuration) {
        shortest = static_cast<DWORD>(duration);
    }
    if (hasLeft && static_cast<DWORD>(left) < shortest) {
        shortest = static_cast<DWORD>(left);
    }
    *minutes = shortest;
    return TRUE;
}

LONG ReadFailedAttempts() {
    HKEY key = OpenProductKey();
    if (key == nullptr) {
        return 0;
    }
    LONG count = 0;
    ReadKeyNumber(key, LS_FAILED_ATTEMPTS, &count);
    RegCloseKey(key);
    // A stored count below 0 reads as 0.
    return count > 0 ? count : 0;
}

void WriteFailedAttempts(LONG count) {
    HKEY key = OpenProductKey();
    if (key == nullptr) {
        return;
    }
    if (count > 0) {
        WriteKeyNumber(key, LS_FAILED_ATTEMPTS, count);
    } else {
        RegDeleteValueW(key, LS_FAILED_ATTEMPTS);
    }
    RegCloseKey(key);
}
