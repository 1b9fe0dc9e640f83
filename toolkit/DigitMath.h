// Splitting a number into decimal digits, most significant first, and back.
#pragma once

// digits[n-1] is v mod 10, digits[n-1-i] is (v / 10^i) mod 10. Values from 0
// to 10^n - 1 come out exactly; larger ones keep their n lowest digits and
// negative ones are taken as 0.
inline void SplitDigits(int value, int* digits, int n) {
    long long v = value < 0 ? 0 : value;
    for (int i = n - 1; i >= 0; --i) {
        digits[i] = static_cast<int>(v % 10);
        v /= 10;
    }
}

inline int JoinDigits(const int* digits, int n) {
    int value = 0;
    for (int i = 0; i < n; ++i) {
        value = value * 10 + digits[i];
    }
    return value;
}
