// A debug-output line built piece by piece, for the test programs (which,
// like any program of the device, have only its API).
#pragma once

#include "windows.h"

class DebugLine {
  public:
    explicit DebugLine(const WCHAR* text) { Add(text); }

    DebugLine& Add(const WCHAR* text) {
        while (text && *text && length_ + 1 < kCapacity) {
            text_[length_++] = *text++;
        }
        text_[length_] = 0;
        return *this;
    }
    DebugLine& Number(unsigned value, unsigned base = 10) {
        WCHAR digits[16];
        int count = 0;
        do {
            const unsigned digit = value % base;
            digits[count++] = static_cast<WCHAR>(digit < 10 ? u'0' + digit : u'a' + digit - 10);
            value /= base;
        } while (value != 0);
        WCHAR reversed[16];
        for (int i = 0; i < count; ++i) {
            reversed[i] = digits[count - 1 - i];
        }
        reversed[count] = 0;
        return Add(reversed);
    }
    void Send() const { OutputDebugStringW(text_); }

  private:
    static constexpr int kCapacity = 256;
    WCHAR text_[kCapacity] = {};
    int length_ = 0;
};
