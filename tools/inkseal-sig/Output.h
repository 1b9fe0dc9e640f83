// Result lines: "name value", doubles with every digit that tells them apart.
#pragma once

#include <cstdio>

inline void PrintValue(const char* name, double value) {
    std::printf("%s %.17g\n", name, value);
}

inline void PrintValue(const char* name, long value) {
    std::printf("%s %ld\n", name, value);
}
