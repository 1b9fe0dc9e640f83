#include "InkLogin/LockStateStore.h"

#include "InkLogin/LockStateValues.h"
#include "settings/ProductKey.h"

void WriteLockState(const LockEnd& start, LONG minutes) {
    HKEY key = OpenProductKey();
    if (key == nullptr) {
        return;
    }
    const DWORD numbers[LOCK_STATE_VALUES] = {
        1,          start.year,   start.month,  start.day,
        start.hour, start.minute, start.second, static_cast<DWORD>(minutes)};
    for (int i = 0; i < LOCK_STATE_VALUES; ++i) {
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
    RegCloseKey(key);
}
